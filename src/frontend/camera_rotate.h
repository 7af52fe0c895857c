// CameraRotate: orbits its object around the world origin about the vertical axis, 30 degrees a
// second of game time, turning it as it goes.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class CameraRotate : public Behaviour {
public:
protected:
    void update() override;
};

} // namespace hf
