// cepo4ka: the chain that the bolt cutters cut. The bolt cutters tell it on take and drop, and it
// keeps that in `bolt`; the camera probe entering the chain with them in hand cuts it: the chain
// model goes, the rigid body that it held falls, its animator is triggered and the chain's
// collider is disabled so that it is cut only once.
#pragma once

#include "items/tool_held_receiver.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hf {

class cepo4ka final : public Behaviour, public ToolHeldReceiver {
public:
    FIELDS((Ref<GameObject>, cepo4ka1), // the chain model
           (Ref<Rigidbody>, zamok),     // what the chain holds up
           (bool, bolt, false),         // the bolt cutters are in the hand
           (Ref<Animator>, anim))

    void setToolHeld(bool held) override { bolt = held; }

protected:
    void onTriggerEnter(Collider& other) override;

private:
    NEEDS((Ref<Collider>, col, showInDump), (Ref<AudioSource>, aud, showInDump))
};

} // namespace hf
