#include "items/carryable_item.h"

#include "platform/core/ease.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <algorithm>

namespace hf {

namespace {
constexpr float kContactOffset = 0.5f;
// A held item eases to the anchor closing 5/60 of its way each sixtieth of a second of game time.
constexpr float kGlideRate = 5.0f;
constexpr float kSettledOffset = 1e-4f;
constexpr float kRescueHeight = -5.0f;
// The throw pushes 0.8 for each sixtieth of a second of game time until it has given thirteen
// such pushes, what it gave at 60 frames a second. It is spent over the fixed steps after the
// release, so every frame rate (and a stall) hands the physics the same pushes at the same steps
// and the item lands in the same place.
constexpr float kThrowImpulse = 0.8f;
constexpr float kThrowFramesAt60 = 13.0f;
// What float rounding may leave of the push once it is spent.
constexpr float kSpentPush = 1e-4f;
} // namespace

void CarryableItem::start() { col->contactOffset = kContactOffset; }

void CarryableItem::update() {
    carryStep();

    // An item that fell out of the world comes back to the hand.
    if (transform().position().y < kRescueHeight) {
        takeDrop = true;
        drop->setEnabled(true);
    }

    // sitPC changes a frame late, so one press never both takes and drops.
    const bool pressed = input().getKeyDown("e");
    if (e->enabled() && !sitPC && pressed && nearestOffered()) {
        tookOnFrame_ = time().frameCount;
        TakeBolt();
    }
    if (pressed && sitPC) DropBolt();
}

void CarryableItem::carryStep() {
    Transform& self = transform();
    if (takeDrop) {
        if (traits_.holdEuler) self.setLocalEulerAngles(*traits_.holdEuler);
        settleBody(true);
        rig->setDetectCollisions(false);
        if (self.parent() != player.get()) self.setParent(player.get(), true);
        // Closing in on the anchor's origin is shrinking the offset in its own space. The last
        // tenth of a millimetre is closed at once: an item held a while sits exactly at the
        // anchor, so a throw starts from the same place however long it was held and at any
        // frame rate (a tumbling landing makes much of a hair's difference).
        Vec3 offset = self.localPosition() * (1.0f - easeShare(kGlideRate, time().deltaTime));
        if (glm::length(offset) < kSettledOffset) offset = Vec3(0.0f);
        self.setLocalPosition(offset);
        return;
    }
    settleBody(false);
    rig->setDetectCollisions(true);
}

void CarryableItem::settleBody(bool held) {
    if (!held && transform().parent()) transform().setParent(nullptr, true);
    rig->setKinematic(held);
}

// The next frame's carry step detaches it and makes it dynamic; the push starts at the fixed step
// after that.
void CarryableItem::bodyDropped() { rig->setKinematic(true); }

// In the hand or not, the body stays kinematic until a drop.
void ComodItem::settleBody(bool) { rig->setKinematic(!comod); }

// Detached and dynamic at once.
void ComodItem::bodyDropped() {
    comod = true;
    rig->setKinematic(false);
    transform().setParent(nullptr, true);
}

bool CarryableItem::offered() const { return take->enabled() && !takeDrop; }

bool CarryableItem::nearestOffered() const {
    // How far off the view's centre an item lies: the cosine of the angle, the higher the nearer.
    const Vec3 eye = player->position();
    const Vec3 forward = player->forward();
    auto centredness = [&](const CarryableItem& item) {
        const Vec3 toItem = item.transform().position() - eye;
        const float distance = glm::length(toItem);
        return distance > 0.0f ? glm::dot(toItem / distance, forward) : 1.0f;
    };
    const float mine = centredness(*this);
    bool before = true; // scene order breaks a tie: the first of equals wins
    for (const CarryableItem* item : scene().componentsOf<CarryableItem>()) {
        if (item == this) {
            before = false;
            continue;
        }
        // One press takes one item, whichever of them updates first.
        if (item->tookOnFrame_ == time().frameCount) return false;
        if (!item->offered()) continue;
        const float theirs = centredness(*item);
        if (theirs > mine || (before && theirs == mine)) return false;
    }
    return true;
}

bool CarryableItem::groupMemberHeld() const {
    for (const CarryableItem* item : scene().componentsOf<CarryableItem>())
        if (item != this && item->traits_.group == traits_.group && item->takeDrop) return true;
    return false;
}

void CarryableItem::fixedUpdate() {
    if (!puls) return;
    // Taken back before the push was spent: the throw is over.
    if (takeDrop) {
        puls = false;
        return;
    }
    // Still in the hand until the carry step lets go; the push waits for it.
    if (rig->isKinematic()) return;
    const float share = std::min(time().fixedDeltaTime * 60.0f, throwLeft_);
    rig->addImpulse(kThrowImpulse * share * player->forward());
    throwLeft_ -= share;
    if (throwLeft_ <= kSpentPush) puls = false;
}

void CarryableItem::TakeBolt() {
    takeFirst();
    if (traits_.takeWorldEuler) transform().setEulerAngles(*traits_.takeWorldEuler);
    if (traits_.takeScale) transform().setLocalScale(Vec3(*traits_.takeScale));
    takeAudio->play();
    drop->setEnabled(true);
    takeDrop = true;
    take->setEnabled(false);
    e->setEnabled(false);
    sound = 0;
    bodyTaken();
    takeAfterSharedWork();
    startRoutine(bolt_Cour());
    takeLast();
}

void CarryableItem::DropBolt() {
    if (traits_.dropScale) transform().setLocalScale(Vec3(*traits_.dropScale));
    dropFirst();
    if (sound == 0) takeAudio->playOneShot(dropAudio);
    sound += 1;
    puls = true;
    throwLeft_ = kThrowFramesAt60;
    drop->setEnabled(false);
    takeDrop = false;
    bodyDropped();
    dropAfterSharedWork();
    startRoutine(bolt_Cour2());
    dropLast();
}

void CarryableItem::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") {
        if (groupMemberHeld()) {
            zanyato->ghost = true;
        } else {
            take->setEnabled(true);
            e->setEnabled(true);
        }
    }
    contactEntered(other);
}

void CarryableItem::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    take->setEnabled(false);
    zanyato->ghost = false;
    e->setEnabled(false);
}

Routine CarryableItem::bolt_Cour() {
    co_await wait(0.0);
    sitPC = true;
}

Routine CarryableItem::bolt_Cour2() {
    co_await wait(0.0);
    sitPC = false;
}

} // namespace hf
