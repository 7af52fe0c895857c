// Doski, Doski1, Doski2: the three boards nailed over a door. For now they only hold their fields:
// the crowbar item writes `Montbool` on all three while it is held. Prising the boards off comes
// with the world's interactions.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace hf {

// The main board: it alone watches the other two and frees the door.
class Doski final : public Behaviour {
public:
    bool Montbool = false;
    bool opendoor = false;
    Ref<GameObject> doska1;
    Ref<GameObject> doska2;
    Ref<GameObject> door;

    FIELDS(Montbool, readonly(rig), readonly(sourse), opendoor, doska1, doska2, door)

private:
    Ref<Rigidbody> rig;
    Ref<AudioSource> sourse;
};

class Doski1 final : public Behaviour {
public:
    bool Montbool = false;
    bool opendoor = false;

    FIELDS(Montbool, readonly(rig), readonly(sourse), opendoor)

private:
    Ref<Rigidbody> rig;
    Ref<AudioSource> sourse;
};

class Doski2 final : public Behaviour {
public:
    bool Montbool = false;
    bool opendoor = false;

    FIELDS(Montbool, readonly(rig), readonly(sourse), opendoor)

private:
    Ref<Rigidbody> rig;
    Ref<AudioSource> sourse;
};

} // namespace hf
