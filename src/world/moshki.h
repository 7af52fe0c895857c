// moshki: a swarm of midges that spins about its own vertical axis at `speed` degrees per second
// of game time.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class moshki final : public Behaviour {
public:
    float speed = 100;

    LEGACY_FIELDS(speed)

protected:
    void update() override;
};

} // namespace hf
