// The barn, the shed and the fuel yard played as a player plays them, the enemies away: the stone
// thrown at the cellar's grate, the crowbar fetched from the cellar, the shed's boards prised off
// and its door opened, the bolt cutters taken to the fuel yard's chain, the gate swung open onto
// the canister, a crate knocked to pieces; and the shut doors hold the player.
#include "level_session.h"
#include "walker.h"

#include "hud/pause_script.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"

#include <string>
#include <vector>

namespace hf::testing {
namespace {

class BarnShed : public LevelSession {
protected:
    void SetUp() override {
        LevelSession::SetUp();
        sendTheEnemiesAway();
    }

    bool held(const std::string& item, const std::string& script) {
        return field<bool>(item, script, "takeDrop");
    }
    bool offered(const std::string& item) {
        return field<bool>("ui/" + item + "Take", "Image", "enabled");
    }
    bool kinematic(const std::string& id) { return s.object(id).get<Rigidbody>()->isKinematic(); }

    // Holds forward toward the point for the frames, turning to face it on the way.
    void walkStraight(glm::vec3 goal, int frames) {
        const float sensitivity = field<float>("player", "FPScontroller", "sensetyvity");
        s.play("hold w\nwait 1");
        for (int f = 0; f < frames; f += 4) {
            const glm::vec3 p = position();
            if (std::hypot(p.x - goal.x, p.z - goal.z) < 0.5f) break;
            const glm::vec2 step = s.dragToFace(goal, 15.0f, sensitivity, 0.5f);
            if (step != glm::vec2(0.0f)) s.drag(step);
            s.frames(4);
        }
        s.play("release w\nwait 1");
    }
    void walkTo(glm::vec3 goal, float near = 0.8f) {
        ASSERT_TRUE(walker.walkTo(goal, near)) << goal.x << ", " << goal.z;
    }
    // Turns toward the point, away from what lies about, and lets the held item go.
    void putDownTowards(glm::vec3 point, const std::string& item, const std::string& script) {
        const float sensitivity = field<float>("player", "FPScontroller", "sensetyvity");
        s.drag(s.dragToFace(point, 10.0f, sensitivity, 0.5f));
        press();
        s.playSeconds(1.5);
        ASSERT_FALSE(held(item, script)) << item;
    }
    void take(const std::string& item, const std::string& script) {
        s.lookAt(item);
        const std::string offer = field<std::string>("ui/pressRouter", "PressRouter", "offer");
        press();
        ASSERT_TRUE(held(item, script)) << item << " offer " << offer;
    }

    // From the window's outside: the grate hangs in the cellar's south wall.
    glm::vec3 beforeTheGrate(float metres) { return at("barn/grate") + glm::vec3(0, 0, -metres); }
    void takeTheStone() {
        standAt(at("stone") + glm::vec3(0.8f, 0, 0));
        take("stone", "podborStone");
    }
    void breakTheGrateFrom(float metres) {
        standAt(beforeTheGrate(metres));
        s.lookAt("barn/grate");
        press();
        s.playSeconds(2.0);
    }
    bool grateBroken() {
        for (const char* bar : {"barn/bar0", "barn/bar1", "barn/bar2", "barn/bar3"})
            if (kinematic(bar)) return false;
        return true;
    }
    // Climbs in through the opened window, takes the crowbar and climbs back out along the window's
    // middle, the way the navigation mesh runs: a line straight from the crowbar grazes the
    // window's jamb and whatever the stone left lying on the sill.
    void fetchTheCrowbar() {
        standAt(beforeTheGrate(3.0f));
        walkStraight(at("mont"), 600);
        take("mont", "podborMont");
        walkTo(beforeTheGrate(3.0f), 0.8f);
        ASSERT_LT(position().z, at("barn/grate").z - 1.0f);
    }
    glm::vec3 beforeTheShedDoor(float metres) { return at("shed/leaf") + glm::vec3(-metres, 0, 0); }
    void openTheShed() {
        standAt(beforeTheShedDoor(6.0f));
        walkStraight(beforeTheShedDoor(1.5f), 300);
        s.frames(5);
        ASSERT_FALSE(field<bool>("shed/door", "openDoor", "doskiOn"));
        s.lookAt("shed/leaf");
        press();
        ASSERT_TRUE(field<bool>("shed/door", "openDoor", "open"));
        s.playSeconds(1.5);
    }

    Walker walker{s, {"hold w", "release w"}};
};

// The grate holds the crowbar out of reach until the stone drops its bars: thrown from across the
// yard, or let go at the bars themselves (which must not lose the stone in the cellar).
class BarnShedStone : public BarnShed, public ::testing::WithParamInterface<float> {};

TEST_P(BarnShedStone, DropsTheBarsAndOnlyThenTheCrowbarCanBeTaken) {
    {
        const float metres = GetParam();
        takeTheStone();
        // Hard at the bars with the crowbar in sight: no way in, nothing offered.
        standAt(beforeTheGrate(2.0f));
        walkStraight(at("mont"), 180);
        EXPECT_LT(position().z, at("barn/grate").z);
        s.lookAt("mont");
        EXPECT_FALSE(offered("mont"));
        ASSERT_FALSE(grateBroken());

        breakTheGrateFrom(metres);
        EXPECT_FALSE(held("stone", "podborStone"));
        // Let go against the bars, the stone is either through them, which breaks them, or
        // still outside, to be thrown again.
        if (!grateBroken()) {
            EXPECT_LT(at("stone").z, at("barn/grate").z - 0.5f);
            walkTo(at("stone"), 1.8f);
            take("stone", "podborStone");
            breakTheGrateFrom(6.0f);
        }
        EXPECT_TRUE(grateBroken());
        fetchTheCrowbar();
    }
}

// Metres from the bars: thrown from across the yard, or let go against them.
INSTANTIATE_TEST_SUITE_P(Level, BarnShedStone, ::testing::Values(6.0f, 0.5f), [](const auto& info) {
    return info.param > 1.0f ? std::string("Thrown") : std::string("LetGoAtTheBars");
});

// The boards hold the shed door until the crowbar prises all three; then the door opens into the
// room with the electrical part and the bolt cutters, and shuts and opens again.
TEST_F(BarnShed, TheCrowbarPrisesTheBoardsAndTheShedDoorOpensIntoTheRoom) {
    takeTheStone();
    breakTheGrateFrom(6.0f);
    fetchTheCrowbar();
    const std::vector<std::string> boards = {"shed/board", "shed/board1", "shed/board2"};
    for (const auto& b : boards) EXPECT_TRUE(kinematic(b)) << b;
    openTheShed();
    for (const auto& b : boards) EXPECT_FALSE(kinematic(b)) << b;

    // In through the doorway to the bench: both tools there.
    walkTo(at("electro"), 1.2f);
    EXPECT_GT(position().x, at("shed/door").x);
    putDownTowards(at("shed/door"), "mont", "podborMont");
    take("electro", "podborElectro");
    EXPECT_TRUE(offered("bolt") || field<bool>("ui/handsBusy", "Text", "enabled"));

    // Out again; the door shuts behind and opens once more.
    walkTo(beforeTheShedDoor(2.5f), 0.8f);
    s.lookAt("shed/leaf");
    press();
    EXPECT_FALSE(field<bool>("shed/door", "openDoor", "open"));
    s.playSeconds(1.5);
    press();
    EXPECT_TRUE(field<bool>("shed/door", "openDoor", "open"));
}

// The bolt cutters from the shed cut the chain; the gate swings in and the canister is there.
TEST_F(BarnShed, TheBoltCuttersCutTheChainAndTheGateOpensOntoTheCanister) {
    takeTheStone();
    breakTheGrateFrom(6.0f);
    fetchTheCrowbar();
    openTheShed();
    walkTo(at("bolt"), 1.2f);
    putDownTowards(at("shed/door"), "mont", "podborMont");
    take("bolt", "podborBolt");

    const float gateYaw = s.object("fuelYard/gate").transform().eulerAngles().y;
    walkTo(at("fuelYard/chain") + glm::vec3(0, 0, -2.5f), 0.8f);
    s.frames(5);
    EXPECT_FALSE(dumpedActive(s.dump(), "fuelYard/chainModel"));
    EXPECT_FALSE(kinematic("fuelYard/chainLock"));
    s.playSeconds(2.0);
    EXPECT_NEAR(std::abs(std::remainder(
                    s.object("fuelYard/gate").transform().eulerAngles().y - gateYaw, 360.0f)),
                90.0f, 1.0f);
    // Through the gateway, which the enemies may now take too, to the canister.
    EXPECT_FALSE(dumpedActive(s.dump(), "fuelYard/gateway"));
    walkTo(at("canistra"), 1.2f);
    putDownTowards(at("fuelYard/gate"), "bolt", "podborBolt");
    take("canistra", "podborCanistra");
}

// Shut, the shed door and the fuel yard's gate stop a player walking into them.
TEST_F(BarnShed, TheShutShedDoorAndGateHoldThePlayer) {
    struct Shut {
        std::string solid; // what is walked into
        glm::vec3 towards; // from there, the way through
    };
    const std::vector<Shut> cases = {
        {"shed/leaf", {1, 0, 0}},
        {"fuelYard/gateLeaf", {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solid);
        const glm::vec3 door = at(c.solid);
        standAt(door - c.towards * 3.0f);
        walkStraight(door + c.towards * 4.0f, 240);
        EXPECT_LT(glm::dot(position() - door, c.towards), -0.4f);
    }
}

// Knocked about by a thrown tool, a crate gives way and goes.
TEST_F(BarnShed, ACrateBreaks) {
    takeTheStone();
    breakTheGrateFrom(6.0f);
    fetchTheCrowbar();
    openTheShed();
    for (int throwIt = 0; throwIt < 40 && s.engine().scene()->find("shed/crate0"); ++throwIt) {
        const GameObject* crate = s.engine().scene()->find("shed/crate0");
        if (crate->transform().position().y < -5.0f) break;
        if (!held("mont", "podborMont")) {
            standAt(at("mont") + glm::vec3(0, 0, -1.2f));
            take("mont", "podborMont");
        }
        standAt(crate->transform().position() + glm::vec3(0, 0, -2.2f));
        s.lookAt("shed/crate0");
        press();
        s.playSeconds(1.0);
    }
    s.playSeconds(2.5);
    EXPECT_EQ(s.engine().scene()->find("shed/crate0"), nullptr);
}

} // namespace
} // namespace hf::testing
