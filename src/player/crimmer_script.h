// crimmer_script: the scare, on the player body. Once the siren sets `screamer`, every frame it
// turns the body (and the view with it, pitch included) towards `clown`, closing `speed` / 60 of
// the turn each sixtieth of a second of game time, and keeps the player controller disabled.
// Nothing turns the scare off again.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "player/fps_controller.h"

namespace hf {

class crimmer_script final : public Behaviour {
public:
    FIELDS((Ref<Transform>, clown),
           (float, speed, 10.0f, atLeast(0)), // the turn's rate
           (bool, screamer, false))           // the scare is on, for good

protected:
    void update() override;

private:
    NEEDS((Ref<FPScontroller>, controller))
};

} // namespace hf
