// timer: the play clock, minutes and seconds of game time.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class timer : public Behaviour {
public:
    // A minute is counted when `second` reaches 60.
    FIELDS((int, second, 0, within(0, 60)), (int, minutes, 0, atLeast(0)))

protected:
    void start() override;
    void update() override;

private:
    Routine TimerGod();
};

} // namespace hf
