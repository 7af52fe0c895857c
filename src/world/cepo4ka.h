// cepo4ka: the chain that the bolt cutters cut. The bolt cutters item writes `bolt` while it is
// held; the camera probe entering the chain with them in hand cuts it: the chain model goes, the
// rigid body that it held falls, its animator is triggered and the chain's collider is disabled so
// that it is cut only once.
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

protected:
    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    Ref<Collider> col;
    Ref<AudioSource> aud;
};

} // namespace hf
