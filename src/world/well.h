// Well: the well that works once its valve wheel is fitted. Walking up with the wheel in the hand
// uses it up: the wheel item goes, the mounted wheel shows, the well's parts start moving and the
// hand is free again. Without the wheel the spot shows the wheel hint. The water surface scrolls
// all the time, by 0.1 of its texture per second.
#pragma once

#include "items/item_members.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/graphics/material_ref.h"
#include "spots/use_spot.h"

namespace hf {

class Well final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (Ref<Image>, Kran1),
                (Ref<Image>, KranCrest1),
                (ObjectWith<podborKran>, KranObject),
                (Ref<AudioSource>, sourse),
                (AudioClipRef, wheel),
                (Ref<GameObject>, KranAnimObject),
                (Ref<Animator>, anim1),
                (Ref<Animator>, anim2),
                (Ref<Animator>, anim3),
                (MaterialRef, water),
                (float, offset, 1.0f)) // of the water's texture, which scrolls on from here

protected:
    void probeEntered() override;
    void updateSpot() override;
    std::vector<Image*> hintImages() override { return {&*Kran1, &*KranCrest1}; }

private:
    void fitWheel();
    Routine startSound();
};

} // namespace hf
