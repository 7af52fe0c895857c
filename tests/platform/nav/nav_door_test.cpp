// The shed of the navigation range: walled all round but for a front door (north) and a back door
// (west), each a NavDoor over its doorway with its leaf on a kinematic body that swings on a
// hinge. A shut door is out of every agent's way, with a body or without: it waits at the door
// when no other way is open, goes round by another one that is, and walks in once it opens.
#include "nav_range.h"

#include "platform/nav/nav_door.h"

#include <cmath>

namespace hf::testing {
namespace {

// The front doorway's region (1.6 wide, 1.2 through the wall) about (14, -5), and the shed's
// floor inside its walls.
bool inFrontDoorway(Vec3 p) { return std::abs(p.x - 14.0f) < 0.8f && std::abs(p.z + 5.0f) < 0.6f; }
bool insideShed(Vec3 p) { return p.x > 10.2f && p.x < 17.8f && p.z > -10.8f && p.z < -5.2f; }

// Outside the front door, 4 m north of it.
const Vec3 kFrontYard(14.0f, 0.0f, -1.0f);

class NavDoors : public NavRange, public ::testing::WithParamInterface<const char*> {
protected:
    // Swung as a door script swings it: told the navigation, and the leaf turned a quarter on
    // its hinge out of the doorway (or back across it).
    void swing(const std::string& id, bool open) {
        GameObject& hinge = session.object(id);
        NavDoor& door = *hinge.get<NavDoor>();
        if (door.open == open) return;
        door.open = open;
        const Vec3 angles = hinge.transform().eulerAngles();
        hinge.transform().setEulerAngles(angles + Vec3(0, open ? -90.0f : 90.0f, 0));
    }
    // The agent of the case, put in the front yard and sent into the shed.
    NavAgent& sendIntoTheShed() {
        session.object(GetParam()).transform().setPosition(kFrontYard);
        NavAgent& walker = agent(GetParam());
        walker.setDestination(at("markerShed"));
        return walker;
    }
    Vec3 where() { return at(GetParam()); }
};

TEST_P(NavDoors, AnAgentWaitsAtAShutDoorAndWalksInOnceItOpens) {
    NavAgent& walker = sendIntoTheShed();
    bool entered = false;
    session.setAfterFrame([&] { entered = entered || insideShed(walker.transform().position()); });
    session.playSeconds(6);
    EXPECT_FALSE(entered);
    // At the door, just outside its region.
    EXPECT_LT(flatDistance(where(), Vec3(14.0f, 0.0f, -4.4f)), 0.5f)
        << where().x << ", " << where().z;
    EXPECT_NEAR(glm::length(walker.velocity()), 0.0f, 0.05f);

    swing("shedDoor", true);
    session.playSeconds(4);
    EXPECT_LT(flatDistance(where(), at("markerShed")), 0.3f) << where().x << ", " << where().z;
}

TEST_P(NavDoors, AShutDoorIsWalkedRoundByAnOpenOne) {
    swing("shedBackDoor", true);
    NavAgent& walker = sendIntoTheShed();
    session.setAfterFrame([&] {
        const Vec3 p = walker.transform().position();
        EXPECT_FALSE(inFrontDoorway(p)) << p.x << ", " << p.z;
    });
    session.playSeconds(8);
    EXPECT_LT(flatDistance(where(), at("markerShed")), 0.3f) << where().x << ", " << where().z;
}

TEST_P(NavDoors, ADoorShutAheadOfAnAgentTurnsItToTheOtherWay) {
    swing("shedDoor", true);
    swing("shedBackDoor", true);
    NavAgent& walker = sendIntoTheShed();
    session.playSeconds(0.5);
    ASSERT_LT(where().z, kFrontYard.z - 1.0f) << "it should be making for the front door";
    ASSERT_GT(where().z, -4.0f) << "still short of it";

    swing("shedDoor", false);
    session.setAfterFrame([&] {
        const Vec3 p = walker.transform().position();
        EXPECT_FALSE(inFrontDoorway(p)) << p.x << ", " << p.z;
    });
    session.playSeconds(8);
    EXPECT_LT(flatDistance(where(), at("markerShed")), 0.3f) << where().x << ", " << where().z;
}

TEST_P(NavDoors, ADoorWhoseObjectIsGoneHoldsNothing) {
    sendIntoTheShed();
    session.playSeconds(1);
    session.object("shedDoor").setActive(false);
    session.playSeconds(6);
    EXPECT_LT(flatDistance(where(), at("markerShed")), 0.3f) << where().x << ", " << where().z;
}

// Without a body the mesh alone holds the agent; with one, the leaf would too.
INSTANTIATE_TEST_SUITE_P(Agents, NavDoors, ::testing::Values("walker", "gated"));

// Whether the way over the mesh from the front yard reaches the shed's marker.
bool wayIntoTheShed(Session& s) {
    const auto& nav = *s.engine().scene()->system<NavigationSystem>();
    const Vec3 goal = s.object("markerShed").transform().position();
    const std::vector<Vec3> way = nav.path(kFrontYard, goal);
    return !way.empty() && flatDistance(way.back(), goal) < 0.3f;
}

TEST_F(NavRange, AWayOverTheMeshGoesThroughADoorOnlyWhileItIsOpenBuiltOrCached) {
    Session cached;
    cached.open("nav range");
    ASSERT_TRUE(cached.engine().scene()->system<NavigationSystem>()->meshFromCache());
    for (Session* s : {&session, &cached}) {
        NavDoor& door = *s->object("shedDoor").get<NavDoor>();
        s->frames(1);
        EXPECT_FALSE(wayIntoTheShed(*s));
        door.open = true;
        s->frames(1);
        EXPECT_TRUE(wayIntoTheShed(*s));
        door.open = false;
        s->frames(1);
        EXPECT_FALSE(wayIntoTheShed(*s));
        door.setEnabled(false); // no door there at all
        s->frames(1);
        EXPECT_TRUE(wayIntoTheShed(*s));
    }
}

} // namespace
} // namespace hf::testing
