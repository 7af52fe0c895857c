// Well: the well that works once its valve wheel is fitted. Walking up with the wheel in the hand
// uses it up: the wheel item goes, the mounted wheel shows, the well's parts start moving and the
// hand is free again. Without the wheel the spot shows the wheel hint. The water surface scrolls
// all the time, by 0.1 of its texture per second.
#pragma once

#include "items/item_members.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/graphics/material_ref.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace hf {

class Well final : public Behaviour {
public:
    Ref<Image> Kran1;
    Ref<Image> KranCrest1;
    float alpha = 0.0f;
    float alpha2 = 0.0f; // unused; kept so the scenes still load
    bool ghost = false;
    ObjectWith<podborKran> KranObject;
    Ref<AudioSource> sourse;
    AudioClipRef wheel;
    Ref<GameObject> KranAnimObject;
    Ref<Animator> anim1;
    Ref<Animator> anim2;
    Ref<Animator> anim3;
    MaterialRef water;
    float offset = 1.0f;

    LEGACY_FIELDS(Kran1,
                  KranCrest1,
                  alpha,
                  alpha2,
                  ghost,
                  KranObject,
                  sourse,
                  wheel,
                  KranAnimObject,
                  anim1,
                  anim2,
                  anim3,
                  water,
                  offset)

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void fitWheel();
    Routine startSound();
};

} // namespace hf
