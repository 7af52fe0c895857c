// timer: the play clock, minutes and seconds of game time.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class timer : public Behaviour {
public:
    int second = 0;
    int minutes = 0;

    LEGACY_FIELDS(second, minutes)

protected:
    void start() override;
    void update() override;

private:
    Routine TimerGod();
};

} // namespace hf
