// cepo4ka: the chain that the bolt cutters cut. For now it only holds its fields: the bolt cutters
// item writes `bolt` while it is held. The cutting itself comes with the world's interactions.
#pragma once

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hf {

class cepo4ka final : public Behaviour {
public:
    Ref<GameObject> cepo4ka1;
    Ref<Rigidbody> zamok;
    bool bolt = false;
    Ref<Animator> anim;

    FIELDS(cepo4ka1, zamok, readonly(col), bolt, readonly(aud), anim)

private:
    Ref<Collider> col;
    Ref<AudioSource> aud;
};

} // namespace hf
