// zamok, zamok2: the two padlocks. The camera probe entering a padlock while its key is held opens
// it: the padlock plays its opening animation and sound, drops under physics and raises
// `openzamok`, which the padlocked door reads. zamok answers to the key `podborKey`, zamok2 to the
// second key `podborKey2`; nothing else differs.
#pragma once

#include "items/item_members.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hf {

class PadlockScript : public Behaviour {
public:
    FIELDS((bool, openzamok, false), // what the padlocked door reads
           (Ref<Animator>, lockAnim))

protected:
    PadlockScript() = default;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    // The held flag of this padlock's own key item on `key`.
    virtual bool keyHeld() const = 0;

private:
    Routine offvalume();

    NEEDS((Ref<Rigidbody>, zamokRig, showInDump),
          (Ref<Collider>, zamokcol, showInDump),
          (Ref<AudioSource>, openSound, showInDump))
};

class zamok final : public PadlockScript {
public:
    MORE_FIELDS(PadlockScript, (ObjectWith<podborKey>, key))

protected:
    bool keyHeld() const override;
};

class zamok2 final : public PadlockScript {
public:
    MORE_FIELDS(PadlockScript, (ObjectWith<podborKey2>, key))

protected:
    bool keyHeld() const override;
};

} // namespace hf
