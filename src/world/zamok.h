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
    bool openzamok = false;
    Ref<Animator> lockAnim;

protected:
    PadlockScript() = default;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    // The held flag of this padlock's own key item on `key`.
    virtual bool keyHeld() const = 0;

    Ref<Rigidbody> zamokRig;
    Ref<Collider> zamokcol;
    Ref<AudioSource> openSound;

private:
    Routine offvalume();
};

class zamok final : public PadlockScript {
public:
    ObjectWith<podborKey> key;

    LEGACY_FIELDS(
        readonly(zamokRig), readonly(zamokcol), key, openzamok, lockAnim, readonly(openSound))
    LEGACY_NEEDS(zamokRig, zamokcol, openSound)

protected:
    bool keyHeld() const override;
};

class zamok2 final : public PadlockScript {
public:
    ObjectWith<podborKey2> key;

    LEGACY_FIELDS(
        readonly(zamokRig), readonly(zamokcol), key, openzamok, lockAnim, readonly(openSound))
    LEGACY_NEEDS(zamokRig, zamokcol, openSound)

protected:
    bool keyHeld() const override;
};

} // namespace hf
