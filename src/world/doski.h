// Doski, Doski1, Doski2: the three boards nailed over a door. The crowbar tells all three on take
// and drop, and each keeps that in `Montbool`; the camera probe entering a board with the crowbar
// in hand prises it off along its own forward axis. The boards differ only in the strength of that
// push; the main board, Doski, also watches the other two and frees the door once all three are
// off.
#pragma once

#include "items/tool_held_receiver.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "world/open_door.h"

namespace hf {

// The behaviour that the three boards share.
class BoardScript : public Behaviour, public ToolHeldReceiver {
public:
    FIELDS((bool, Montbool, false), // the crowbar is in the hand
           (bool, opendoor, false)) // this board is off

    void setToolHeld(bool held) override { Montbool = held; }

protected:
    explicit BoardScript(float push) : push_(push) {}

    void onTriggerEnter(Collider& other) override;

private:
    Routine offvalume();

    NEEDS((Ref<Rigidbody>, rig, showInDump), (Ref<AudioSource>, sourse, showInDump))
    float push_;
};

class Doski1;
class Doski2;

// The main board: it alone watches the other two and frees the door.
class Doski final : public BoardScript {
public:
    MORE_FIELDS(BoardScript,
                (ObjectWith<Doski1>, doska1),
                (ObjectWith<Doski2>, doska2),
                (ObjectWith<openDoor>, door))

    Doski() : BoardScript(0.8f) {}

protected:
    void update() override;
};

class Doski1 final : public BoardScript {
public:
    Doski1() : BoardScript(1.2f) {}
};

class Doski2 final : public BoardScript {
public:
    Doski2() : BoardScript(1.0f) {}
};

} // namespace hf
