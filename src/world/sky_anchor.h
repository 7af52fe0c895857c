// SkyAnchor: keeps its object where the view camera is, never turning it, so what hangs under it
// (the moon) stays put in the sky however far the player walks, and inside the camera's far plane.
#pragma once

#include "platform/core/behaviour.h"

namespace hf {

class SkyAnchor final : public Behaviour {
protected:
    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

} // namespace hf
