#include "world/open_door.h"

#include "platform/core/ease.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/nav/nav_door.h"
#include "platform/physics/collider.h"

namespace hf {

void DoorScript::start() {
    const Vec3 angles = transform().eulerAngles();
    defaultdoor = angles;
    opendoor = Vec3(angles.x, angles.y + Gradus, angles.z);
}

void DoorScript::update() {
    // The swing follows `open` from the pose the engine reports, so a tap mid-swing turns it back.
    const Vec3 current = transform().eulerAngles();
    const Vec3 target = open ? opendoor : defaultdoor;
    transform().setEulerAngles(slerpVector(current, target, easeShare(smooth, time().deltaTime)));
}

void DoorScript::OnClickDoor() {
    // Each check runs whatever the earlier ones did: a padlocked and boarded door is worked by its
    // padlock and still rattles for the boards.
    if (!zamokdoorOn && !doskiOn) toggle(true);
    if (zamokdoorOn) {
        if (padlockOpen()) {
            toggle(false);
        } else {
            log().write("close");
            if (!doorSound->isPlaying()) doorSound->playOneShot(doorLock);
        }
    }
    if (doskiOn && !doorSound->isPlaying()) doorSound->playOneShot(doorLock);
}

void DoorScript::toggle(bool resetSound) {
    if (open) {
        doorSound->playOneShot(doorCloseSound);
        open = false;
    } else {
        doorSound->play();
        open = true;
        if (resetSound) sound = 0;
    }
    // The enemies go through it from the moment it is asked open, and no more once asked shut.
    if (auto* doorway = gameObject().get<NavDoor>()) doorway->open = open;
}

void DoorScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    DoorOpen->setEnabled(true);
    log().write("roflan");
    e->setEnabled(true);
}

void DoorScript::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    DoorOpen->setEnabled(false);
    e->setEnabled(false);
}

} // namespace hf
