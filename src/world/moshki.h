// moshki: a swarm of midges that spins about its own vertical axis at `speed` degrees per second
// of game time.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class moshki final : public Behaviour {
public:
    FIELDS((float, speed, 100.0f)) // degrees a second, either way round

protected:
    void update() override;
};

} // namespace hf
