// verevka: the rope that something hangs from. Walking up with the secateurs held cuts it: the
// cutting sound, the hanging body falls at once, and 0.4 s later the rope spot and the rope model
// are gone; walking up without them shows the secateurs hint.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "spots/use_spot.h"

namespace hf {

class verevka final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (ObjectWith<podborSecator>, secator),
                (Ref<Image>, SecatorImage),
                (Ref<Image>, Secatorcrest),
                (Ref<Rigidbody>, rig2), // what hangs from the rope, kinematic until it is cut
                (Ref<GameObject>, ver)) // the rope model

protected:
    void probeEntered() override;
    std::vector<Image*> hintImages() override { return {&*SecatorImage, &*Secatorcrest}; }

private:
    NEEDS((Ref<AudioSource>, sourse, showInDump))

    Routine startVer();
};

} // namespace hf
