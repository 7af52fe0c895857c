/*
 * A coroutine counts the seconds while update() carries them: at 60, second returns to 0 and
 * minutes gains one.
 */
#include "frontend/timer.h"

namespace hf {

void timer::start() { startRoutine(TimerGod()); }

Routine timer::TimerGod() {
    co_await wait(1);
    for (;;) {
        second += 1;
        co_await wait(1);
    }
}

void timer::update() {
    if (second == 60) {
        second = 0;
        minutes += 1;
    }
}

} // namespace hf
