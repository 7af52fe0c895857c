/*
 * Turns the object each frame: at speed 100, a 0.02 s frame adds 2 degrees.
 */
#include "world/moshki.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace hf {

void moshki::update() { transform().rotate(Vec3(0, 1, 0), time().deltaTime * speed, Space::Self); }

} // namespace hf
