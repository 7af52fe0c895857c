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

CarryTraits canister() {
    return {.holdEuler = kCanisterHold, .takeScale = 0.05f, .dropScale = 1.0f};
}
CarryTraits comodItem(Vec3 hold) {
    return {.holdEuler = hold, .takeWorldEuler = kUpright, .comodVariant = true};
}
void logTerrainContact(Collider& other, Log& log) {
    if (other.gameObject().tag() == "tirrain") log.write("сыы");
}

} // namespace

podborKey::podborKey() : CarryableItem({.holdEuler = kKeyHold}) {}
bool podborKey::groupMemberHeld() const {
    return held<podborBolt>(bolt) || held<podborStone>(stone) || held<podborElectro>(electro) ||
           held<podborCanistra>(Canistra) || held<podborAutokey>(Autokey) || held<podborMont>(Mont);
}

podborStone::podborStone() : CarryableItem({}) {}
bool podborStone::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborBolt>(bolt) || held<podborElectro>(electro) ||
           held<podborCanistra>(Canistra) || held<podborAutokey>(Autokey) || held<podborMont>(Mont);
}
void podborStone::start() {
    CarryableItem::start();
    // The bars of the window grate hang fixed until the stone breaks them.
    for (Rigidbody* bar : {resh.get(), resh1.get(), resh2.get(), resh3.get()})
        bar->setKinematic(true);
}
void podborStone::contactEntered(Collider& other) {
    if (other.gameObject().tag() != "Reshotka" || take->enabled()) return;
    crash->play();
    for (Rigidbody* bar : {resh.get(), resh1.get(), resh2.get(), resh3.get()})
        bar->setKinematic(false);
    PhysicsWorld& physics = *scene().system<PhysicsWorld>();
    for (MeshCollider* bar : {reshCol.get(), reshCol1.get(), reshCol2.get(), reshCol3.get()})
        physics.ignoreCollision(*playerReal, *bar);
}

podborElectro::podborElectro()
    : CarryableItem(
          {.holdEuler = Vec3(10.0f, -106.0f, 17.0f), .takeWorldEuler = Vec3(0.0f, 90.0f, 0.0f)}) {}
bool podborElectro::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborStone>(stone) || held<podborBolt>(bolt) ||
           held<podborCanistra>(Canistra) || held<podborAutokey>(Autokey) || held<podborMont>(Mont);
}

podborCanistra::podborCanistra() : CarryableItem(canister()) {}
bool podborCanistra::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborStone>(stone) || held<podborBolt>(bolt) ||
           held<podborElectro>(electro) || held<podborAutokey>(Autokey) || held<podborMont>(Mont);
}
void podborCanistra::contactEntered(Collider& other) { logTerrainContact(other, log()); }

podborAutokey::podborAutokey() : CarryableItem(comodItem({55.0f, 135.0f, 115.0f})) {}
bool podborAutokey::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborStone>(stone) || held<podborElectro>(electro) ||
           held<podborCanistra>(Canistra) || held<podborBolt>(bolt) || held<podborMont>(Mont);
}

podborBolt::podborBolt() : CarryableItem({.holdEuler = Vec3(-44.0f, -63.0f, -138.0f)}) {}
bool podborBolt::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborStone>(stone) || held<podborElectro>(electro) ||
           held<podborCanistra>(Canistra) || held<podborAutokey>(Autokey) || held<podborMont>(Mont);
}
void podborBolt::takeFirst() { cepo4ka->setToolHeld(true); }
void podborBolt::dropFirst() { cepo4ka->setToolHeld(false); }

podborMont::podborMont()
    : CarryableItem(
          {.holdEuler = Vec3(-2.897f, 162.0f, 12.788f), .takeScale = 0.15f, .dropScale = 2.0f}) {}
bool podborMont::groupMemberHeld() const {
    return held<podborKey>(key) || held<podborStone>(stone) || held<podborElectro>(electro) ||
           held<podborCanistra>(Canistra) || held<podborAutokey>(Autokey) || held<podborBolt>(bolt);
}
void podborMont::takeAfterSharedWork() { setBoards(true); }
void podborMont::dropAfterSharedWork() { setBoards(false); }
void podborMont::setBoards(bool held) {
    for (ToolHeldReceiver* board : {doska.get(), doska1.get(), doska2.get()})
        board->setToolHeld(held);
}

podborKey2::podborKey2() : CarryableItem({.holdEuler = kKeyHold}) {}
bool podborKey2::groupMemberHeld() const {
    return held<podborSecator>(Secator) || held<podborKran>(Kran) || held<podborLopata>(Lopata) ||
           held<podborCanistra2>(Canistra);
}

podborSecator::podborSecator() : CarryableItem(comodItem({47.915f, -135.946f, 36.899f})) {}
bool podborSecator::groupMemberHeld() const {
    return held<podborLopata>(lopata) || held<podborKran>(Kran) || held<podborKey2>(key) ||
           held<podborCanistra2>(Canistra);
}

podborKran::podborKran() : CarryableItem(comodItem({-2.859f, -297.89f, -105.969f})) {}
bool podborKran::groupMemberHeld() const {
    return held<podborLopata>(lopata) || held<podborSecator>(Secator) || held<podborKey2>(key) ||
           held<podborCanistra2>(Canistra);
}

podborLopata::podborLopata()
    : CarryableItem(
          {.holdEuler = Vec3(-67.554f, 238.73f, 156.591f), .takeScale = 0.8f, .dropScale = 20.0f}) {
}
bool podborLopata::groupMemberHeld() const {
    return held<podborKran>(kran) || held<podborSecator>(Secator) || held<podborKey2>(key) ||
           held<podborCanistra2>(Canistra);
}

podborCanistra2::podborCanistra2() : CarryableItem(canister()) {}
bool podborCanistra2::groupMemberHeld() const {
    return held<podborLopata>(Lopata) || held<podborKey2>(Key2) || held<podborSecator>(Secator) ||
           held<podborKran>(Kran);
}
void podborCanistra2::contactEntered(Collider& other) { logTerrainContact(other, log()); }

} // namespace hf
