// Trigger enter and exit: once each, to both sides, on the shapes' real overlap, widened by the
// contact offsets, silent when a side stops taking part.
#include "physics_fixture.h"

namespace hf::test {
namespace {

using Log = std::vector<std::string>;

class TriggerEvents : public PhysicsFixture {
protected:
    // A static trigger zone at the origin and a kinematic probe sphere that scripts move.
    TriggerEvents() {
        zone = &box("zone", {0, 0, 0}, {2, 2, 2}, true);
        probe = &sphere("probe", {-5, 0, 0}, 0.3f, true);
        body(*probe, true);
        zoneLog = &recorder(*zone);
        probeLog = &recorder(*probe);
    }
    void moveProbe(float x) { probe->transform().setPosition({x, 0, 0}); }

    BoxCollider* zone = nullptr;
    SphereCollider* probe = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* probeLog = nullptr;
};

TEST_F(TriggerEvents, EnterAndExitOnceEachToBothSides) {
    steps(2);
    for (float x = -5.0f; x <= 5.0f; x += 0.1f) {
        moveProbe(x);
        steps(1);
    }
    EXPECT_EQ(zoneLog->log, (Log{"enter probe", "exit probe"}));
    EXPECT_EQ(probeLog->log, (Log{"enter zone", "exit zone"}));
}

TEST_F(TriggerEvents, DecidedOnTheShapesNotTheirBounds) {
    // Turned 45 degrees, the zone's bounds reach 1.41 along x and z; its face along the
    // diagonal is 1 from the centre. At (1.05, 1.05) the probe is well inside the bounds and
    // 0.18 clear of the face.
    zone->transform().setEulerAngles({0, 45, 0});
    probe->transform().setPosition({1.05f, 0, 1.05f});
    steps(3);
    EXPECT_TRUE(zoneLog->log.empty());
    probe->transform().setPosition({0.6f, 0, 0.6f}); // 0.85 along the diagonal: inside
    steps(1);
    EXPECT_EQ(zoneLog->log, (Log{"enter probe"}));
}

TEST_F(TriggerEvents, DeactivatingLeavesSilentlyAndReactivatingEntersAgain) {
    steps(1);
    moveProbe(0);
    steps(1);
    probe->gameObject().setActive(false);
    steps(3);
    probe->gameObject().setActive(true);
    steps(1);
    zone->setEnabled(false);
    steps(2);
    zone->setEnabled(true);
    steps(1);
    EXPECT_EQ(zoneLog->log, (Log{"enter probe", "enter probe", "enter probe"}));
    EXPECT_EQ(probeLog->log, (Log{"enter zone", "enter zone", "enter zone"}));
}

TEST_F(TriggerEvents, NothingWithoutAMovingBodyOrWithCollisionsOff) {
    auto& still = box("still", {0, 0, 0.5f}, {1, 1, 1}); // static, solid, inside the zone
    auto& held = sphere("held", {0, 0, -0.5f}, 0.3f);
    body(held, true).setDetectCollisions(false);
    steps(3);
    EXPECT_TRUE(zoneLog->log.empty());
    held.attachedRigidbody()->setDetectCollisions(true);
    steps(1);
    EXPECT_EQ(zoneLog->log, (Log{"enter held"}));
    (void)still;
}

TEST_F(TriggerEvents, IgnoredPairsSayNothing) {
    world().ignoreCollision(*zone, *probe);
    moveProbe(0);
    steps(2);
    EXPECT_TRUE(zoneLog->log.empty());
    world().ignoreCollision(*zone, *probe, false);
    steps(1);
    EXPECT_EQ(zoneLog->log, (Log{"enter probe"}));
}

TEST_F(TriggerEvents, ACallbackMayDeactivateTheOtherSide) {
    auto& second = box("second", {0, 0, 0}, {1, 1, 1}, true);
    Recorder& secondLog = recorder(second);
    // The probe enters both zones in one step; the first callback switches the second zone off.
    probeLog->onEnter = [&](Collider&) { second.gameObject().setActive(false); };
    steps(1);
    moveProbe(0);
    steps(2);
    EXPECT_EQ(probeLog->log.size(), 1u);
    EXPECT_TRUE(secondLog.log.empty());
}

// Logs its own start() among the callbacks, so a test sees which came first.
class StartLogger final : public Behaviour {
public:
    Log* log = nullptr;
    void start() override { log->push_back("start"); }
    void onTriggerEnter(Collider& other) override {
        log->push_back("enter " + other.gameObject().id());
    }
    void onCollisionEnter(Collision& c) override { log->push_back("hit " + c.gameObject().id()); }
};

TEST_F(TriggerEvents, AScriptThatHasNotStartedIsStartedAndHearsInTheSameStep) {
    Log zoneCalls;
    zone->gameObject().add<StartLogger>().log = &zoneCalls;
    moveProbe(0);
    // A long first frame runs fixed steps before the frame's start phase.
    engine.frame(0.1);
    EXPECT_EQ(zoneCalls, (Log{"start", "enter probe"}));
    EXPECT_EQ(zoneLog->log, (Log{"enter probe"}));
    EXPECT_EQ(probeLog->log, (Log{"enter zone"}));
    // No step runs at time scale 0: nothing may be left waiting for one, nor said twice.
    engine.time().timeScale = 0;
    engine.frame(0.02);
    EXPECT_EQ(zoneLog->log, (Log{"enter probe"}));
}

using CollisionEvents = PhysicsFixture;

TEST_F(CollisionEvents, AScriptThatHasNotStartedIsStartedAndHitsInTheSameStep) {
    floor();
    BoxCollider& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}); // resting on the floor
    body(crate);
    Log calls;
    crate.gameObject().add<StartLogger>().log = &calls;
    engine.frame(0.1); // steps before the start phase
    EXPECT_EQ(calls, (Log{"start", "hit floor"}));
}

TEST_F(TriggerEvents, AnItemsWideContactIsEnteredFromAfar) {
    // A carryable item: a dynamic body with a solid box whose contact offset is 0.5.
    floor();
    auto& item = box("item", {6, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    item.contactOffset = 0.5f;
    body(item);
    probe->transform().setPosition({-5, 3, 0}); // clear of the floor
    steps(30);
    probe->transform().setPosition({6, 0.5f + 0.3f + 0.45f, 0}); // 0.45 above the box
    steps(1);
    probe->transform().setPosition({-5, 3, 0});
    steps(1);
    EXPECT_EQ(probeLog->log, (Log{"enter item", "exit item"}));
}

TEST_F(TriggerEvents, ATriggerRidingAFallingBodyEntersTheGround) {
    // A fuel canister's own trigger tells when it lands on the terrain.
    floor("terrain");
    auto& can = box("can", {0, 3, 5}, {0.5f, 0.5f, 0.5f});
    body(can);
    auto& contact = can.gameObject().add<SphereCollider>();
    contact.isTrigger = true;
    contact.radius = 0.3f;
    Recorder& canLog = recorder(can);
    steps(25);
    EXPECT_TRUE(canLog.log.empty());
    steps(75);
    EXPECT_EQ(canLog.log, (Log{"enter terrain", "hit terrain"}));
}

struct OffsetCase {
    const char* name;
    float gap; // between the sphere's surface and the box's face
    float zoneOffset;
    float probeOffset;
    bool overlaps;
};

class ContactOffset : public TriggerEvents, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ContactOffset, WidensWhereTriggerContactsBegin) {
    const OffsetCase& c = GetParam();
    zone->contactOffset = c.zoneOffset;
    probe->contactOffset = c.probeOffset;
    moveProbe(1.0f + 0.3f + c.gap);
    steps(2);
    EXPECT_EQ(!zoneLog->log.empty(), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ContactOffset,
    ::testing::Values(OffsetCase{"defaultsTouchOnlyWhenClose", 0.05f, 0.01f, 0.01f, false},
                      OffsetCase{"defaultsJustTouching", 0.015f, 0.01f, 0.01f, true},
                      OffsetCase{"halfUnitOnTheZone", 0.45f, 0.5f, 0.0f, true},
                      OffsetCase{"halfUnitIsNotMore", 0.55f, 0.5f, 0.0f, false},
                      OffsetCase{"offsetsAdd", 0.55f, 0.5f, 0.1f, true},
                      OffsetCase{"zeroNeedsPenetration", 0.001f, 0.0f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::test
