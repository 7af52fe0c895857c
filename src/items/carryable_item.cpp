#include "items/carryable_item.h"

#include "platform/core/ease.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"

#include <algorithm>

namespace hf {

namespace {
// True when `outer` is `inner` or one of its ancestors.
bool holds(const Transform& outer, const Transform& inner) {
    for (const Transform* t = &inner; t; t = t->parent())
        if (t == &outer) return true;
    return false;
}

constexpr float kContactOffset = 0.5f;
// How far short of a wall an item is let go that the hand held past it.
constexpr float kWallClearance = 0.25f;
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

    followReach();
}

void CarryableItem::followReach() {
    if (!eye.get())
        if (GameObject* view = scene().findWithTag("MainCamera")) eye = &view->transform();
    const bool now = !takeDrop && eye.get() && gameObject().activeInHierarchy() && reachable(*eye);
    const bool busy = now && groupMemberHeld();
    if (now == inReach && busy == handsBusy_) return;
    inReach = now;
    handsBusy_ = busy;
    if (!now)
        wentOutOfReach();
    else
        cameInReach();
}

bool CarryableItem::reachable(const Transform& view) const {
    const float distance = glm::distance(view.position(), transform().position());
    if (distance > reach) return false;
    return sightline(view.position(), view).clear;
}

CarryableItem::Sightline CarryableItem::sightline(Vec3 from, const Transform& view) const {
    const Vec3 to = transform().position() - from;
    const float distance = glm::length(to);
    PhysicsWorld* physics = scene().system<PhysicsWorld>();
    if (distance <= 0.0f || !physics) return {true, std::nullopt};
    // The line starts inside the player's own body: a hit on it (or on anything the view hangs
    // from) is stepped past.
    Vec3 origin = from;
    float left = distance;
    for (int tries = 0; tries < 4; ++tries) {
        const auto hit = physics->raycast(origin, to, left);
        if (!hit || holds(transform(), hit->object->transform())) return {true, std::nullopt};
        if (!holds(hit->object->transform(), view)) return {false, distance - left + hit->distance};
        const float step = hit->distance + 0.01f;
        origin += to / distance * step;
        left -= step;
        if (left <= 0.0f) return {true, std::nullopt};
    }
    return {false, std::nullopt};
}

// The view pitches the whole body, so looking down swings the eye, and the hand below it, a metre
// ahead of the feet: at a wall or a grate the held item is past it, and let go there it would be
// lost on the far side.
void CarryableItem::keepOnTheBodysSide() {
    if (!eye.get()) return;
    const Transform* body = eye.get();
    while (body->parent()) body = body->parent();
    const Vec3 from = body->position();
    const Sightline line = sightline(from, *eye);
    if (!line.blockedAt) return;
    const Vec3 along = glm::normalize(transform().position() - from);
    transform().setPosition(from + along * std::max(*line.blockedAt - kWallClearance, 0.0f));
}

void CarryableItem::cameInReach() {
    zanyato->ghost = handsBusy_;
    take->setEnabled(!handsBusy_);
    e->setEnabled(!handsBusy_);
}

void CarryableItem::wentOutOfReach() {
    take->setEnabled(false);
    zanyato->ghost = false;
    e->setEnabled(false);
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
    keepOnTheBodysSide();
    bodyDropped();
    dropAfterSharedWork();
    startRoutine(bolt_Cour2());
    dropLast();
}

void CarryableItem::onTriggerEnter(Collider& other) { contactEntered(other); }

Routine CarryableItem::bolt_Cour() {
    co_await wait(0.0);
    sitPC = true;
}

Routine CarryableItem::bolt_Cour2() {
    co_await wait(0.0);
    sitPC = false;
}

} // namespace hf
