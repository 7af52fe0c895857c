#include "world/comod.h"

#include "platform/core/time.h"

namespace hf {

namespace {
constexpr float kOpenSpeed = -1.5f;
constexpr float kCloseSpeed = 1.5f;
constexpr double kMoveSeconds = 0.3;
} // namespace

void comod::onClick() { open = 1; }

void comod::onClick2() { open = 2; }

void comod::start() {
    // From here on the drawer's local position is measured in the chest's frame.
    transform().setParent(&comods->transform(), true);
}

void comod::update() {
    if (openbool) {
        if (open == 0) {
            opencomod->setEnabled(true);
            closecomod->setEnabled(false);
        }
        if (open == 3) {
            closecomod->setEnabled(true);
            opencomod->setEnabled(false);
        }
    } else {
        opencomod->setEnabled(false);
        closecomod->setEnabled(false);
    }
    // A new routine every frame of the move; the first one to end finishes it.
    if (open == 1) startRoutine(startopen());
    if (open == 2) startRoutine(startopen2());
}

void comod::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") openbool = true;
}

void comod::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") openbool = false;
}

Routine comod::startopen() { return slide(kOpenSpeed, 3); }

Routine comod::startopen2() { return slide(kCloseSpeed, 0); }

Routine comod::slide(float speed, int endState) {
    Vec3 p = transform().localPosition();
    p.z += time().deltaTime * speed;
    transform().setLocalPosition(p);
    openbool = false;
    co_await wait(kMoveSeconds);
    open = endState;
}

} // namespace hf
