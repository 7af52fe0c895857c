// Generator: the generator that the second fuel canister starts. Walking up with the canister in
// the hand pours it in: the canister goes, the indicator turns bright green and the hint's cross
// goes for good (that cross being off is what "running" means to the lever). Without the canister
// the spot shows the canister hint and turns the indicator back to dark green for the frame.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/graphics/material_ref.h"
#include "spots/use_spot.h"

namespace hf {

class Generator final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (Ref<Image>, GeneratorImage),
                (Ref<Image>, Generatorcrest),
                (ObjectWith<podborCanistra2>, Canistra),
                (Ref<Image>, drop), // the canister's drop button
                (MaterialRef, mat)) // the indicator

    // The cross over the hint is the running state: off once the fuel is in.
    bool running() const { return !Generatorcrest->enabled(); }

protected:
    void start() override;
    void probeEntered() override;
    void updateSpot() override;
    std::vector<Image*> hintImages() override { return {&*GeneratorImage, &*Generatorcrest}; }

private:
    void pourFuel();

    NEEDS((Ref<AudioSource>, sourse, showInDump), (Ref<Collider>, zone))
};

} // namespace hf
