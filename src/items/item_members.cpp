/*
 * Holds what sets the carryable items apart, while the behaviour they share stays in the base
 * classes. Each constructor hands one CarryTraits value to CarryableItem or ComodItem, and for
 * some items that is everything. Others also override hooks to act on objects the scene names: the
 * grate bars, the chain and the boards.
 */
#include "items/item_members.h"

#include "items/tool_held_receiver.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace hf {

namespace {

// Hold orientations (Euler degrees relative to the carry anchor).
constexpr Vec3 kKeyHold{202.0f, -65.0f, -75.0f};
constexpr Vec3 kCanisterHold{18.0f, 229.0f, 11.0f};
constexpr Vec3 kUpright{0.0f, 0.0f, 0.0f};

constexpr ItemGroup kFirst = ItemGroup::First;
constexpr ItemGroup kSecond = ItemGroup::Second;

// Both canisters get the same hold and scales from here, so they differ only in their group.
CarryTraits canister(ItemGroup group) {
    return {.group = group, .holdEuler = kCanisterHold, .takeScale = 0.05f, .dropScale = 1.0f};
}
// Sets no scales, so these items keep the CarryTraits defaults for them.
CarryTraits comodItem(ItemGroup group, Vec3 hold) {
    return {.group = group, .holdEuler = hold, .takeWorldEuler = kUpright};
}
// The match is exact, so a terrain object must carry the tag in this very spelling to be logged.
void logTerrainContact(Collider& other, Log& log) {
    if (other.gameObject().tag() == "tirrain") log.write("сыы");
}

} // namespace

podborKey::podborKey() : CarryableItem({.group = kFirst, .holdEuler = kKeyHold}) {}

podborStone::podborStone() : CarryableItem({.group = kFirst}) {}
void podborStone::start() {
    // The override replaces the base version, so the shared start work runs only because it is
    // called here.
    CarryableItem::start();
    // The bars of the window grate hang fixed until the stone breaks them.
    for (Rigidbody* bar : {resh.get(), resh1.get(), resh2.get(), resh3.get()})
        bar->setKinematic(true);
}
// Nothing here remembers an earlier break: a further matching contact plays the crash again and
// sets the same states once more.
void podborStone::contactEntered(Collider& other) {
    if (other.gameObject().tag() != "Reshotka" || take->enabled()) return;
    crash->play();
    // Once they are no longer kinematic, the bars answer to gravity and forces and can fall.
    for (Rigidbody* bar : {resh.get(), resh1.get(), resh2.get(), resh3.get()})
        bar->setKinematic(false);
    PhysicsWorld& physics = *scene().system<PhysicsWorld>();
    // Only the pairs of playerReal and one bar are exempted, so this leaves the bars' collisions
    // with everything else as they were.
    for (MeshCollider* bar : {reshCol.get(), reshCol1.get(), reshCol2.get(), reshCol3.get()})
        physics.ignoreCollision(*playerReal, *bar);
}

podborElectro::podborElectro()
    : CarryableItem({.group = kFirst,
                     .holdEuler = Vec3(10.0f, -106.0f, 17.0f),
                     .takeWorldEuler = Vec3(0.0f, 90.0f, 0.0f)}) {}

podborCanistra::podborCanistra() : CarryableItem(canister(kFirst)) {}
void podborCanistra::contactEntered(Collider& other) { logTerrainContact(other, log()); }

podborAutokey::podborAutokey() : ComodItem(comodItem(kFirst, {55.0f, 135.0f, 115.0f})) {}

podborBolt::podborBolt()
    : CarryableItem({.group = kFirst, .holdEuler = Vec3(-44.0f, -63.0f, -138.0f)}) {}
void podborBolt::takeFirst() { cepo4ka->setToolHeld(true); }
void podborBolt::dropFirst() { cepo4ka->setToolHeld(false); }

podborMont::podborMont()
    : CarryableItem({.group = kFirst,
                     .holdEuler = Vec3(-2.897f, 162.0f, 12.788f),
                     .takeScale = 0.15f,
                     .dropScale = 2.0f}) {}
void podborMont::takeAfterSharedWork() { setBoards(true); }
void podborMont::dropAfterSharedWork() { setBoards(false); }
// Take and drop share this loop so that the three boards get the same value. Each is called
// without a null check, so the scene must fill all three fields.
void podborMont::setBoards(bool held) {
    for (ToolHeldReceiver* board : {doska.get(), doska1.get(), doska2.get()})
        board->setToolHeld(held);
}

podborKey2::podborKey2() : CarryableItem({.group = kSecond, .holdEuler = kKeyHold}) {}

podborSecator::podborSecator() : ComodItem(comodItem(kSecond, {47.915f, -135.946f, 36.899f})) {}

podborKran::podborKran() : ComodItem(comodItem(kSecond, {-2.859f, -297.89f, -105.969f})) {}

podborLopata::podborLopata()
    : CarryableItem({.group = kSecond,
                     .holdEuler = Vec3(-67.554f, 238.73f, 156.591f),
                     .takeScale = 0.8f,
                     .dropScale = 20.0f}) {}

podborCanistra2::podborCanistra2() : CarryableItem(canister(kSecond)) {}
void podborCanistra2::contactEntered(Collider& other) { logTerrainContact(other, log()); }

} // namespace hf
