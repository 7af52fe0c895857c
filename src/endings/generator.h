// Generator: the generator that the second fuel canister starts. Walking up with the canister in
// the hand pours it in: the canister goes, the indicator turns bright green and the hint's cross
// goes for good (that cross being off is what "running" means to the lever). Without the canister
// the spot shows the canister hint and turns the indicator back to dark green for the frame.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/graphics/material_ref.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace hf {

class Generator final : public Behaviour {
public:
    Ref<Image> GeneratorImage;
    Ref<Image> Generatorcrest;
    float alpha = 0.0f;
    float alpha2 = 0.0f; // unused; kept so the scenes still load
    bool ghost = false;
    ObjectWith<podborCanistra2> Canistra;
    Ref<Image> drop;
    MaterialRef mat;

    // The cross over the hint is the running state: off once the fuel is in.
    bool running() const { return !Generatorcrest->enabled(); }

    LEGACY_FIELDS(
        GeneratorImage, Generatorcrest, alpha, alpha2, ghost, Canistra, drop, readonly(sourse), mat)
    LEGACY_NEEDS(sourse, zone)

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void pourFuel();

    Ref<AudioSource> sourse;
    Ref<Collider> zone;
};

} // namespace hf
