// The farmhouse and the yard of "test 2" as a player works them: the key from the trough opens
// the front door's padlock, the door swings into the hall and shuts again and holds the player
// (and the enemies) while shut, the chest's drawers give their three items, the kitchen's candy
// and craving, the valve wheel at the well that opens the hatch over the shovel, and the safe
// room. The enemies are kept away unless a test is about them.
#include "level_session.h"
#include "walker.h"

#include "hud/pause_script.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"

#include <string>

namespace hf::testing {
namespace {

class LevelHouse : public LevelSession {
protected:
    void SetUp() override {
        LevelSession::SetUp();
        sendTheEnemiesAway();
    }

    void walkTo(Vec3 p, float near = 0.6f) {
        ASSERT_TRUE(walker.walkTo({p.x, 0.0f, p.z}, near)) << p.x << ", " << p.z;
    }
    void lookAndPress(const std::string& id) {
        s.lookAt(id);
        press();
    }
    bool doorOpen() { return field<bool>("house/frontDoor", "openDoor", "open"); }

    // The front door's leaf centre, and points a few metres before it (yard side) and behind it
    // (hall side): the doorway faces east.
    Vec3 leaf() { return at("house/frontDoorLeaf"); }
    Vec3 outside(float metres = 3.0f) { return leaf() + Vec3(metres, 0.0f, 0.0f); }
    Vec3 inside(float metres = 3.0f) { return leaf() - Vec3(metres, 0.0f, 0.0f); }

    void takeTheKey() {
        const Vec3 key = at("key");
        walkTo(key + Vec3(0.0f, 0.0f, -1.2f));
        lookAndPress("key");
        ASSERT_TRUE(field<bool>("key", "podborKey", "takeDrop"));
    }
    // The key from the trough carried up to the padlock, then the door opened by the press.
    void unlockAndOpenTheFrontDoor() {
        takeTheKey();
        walkTo(outside(1.4f), 0.3f);
        ASSERT_TRUE(field<bool>("house/padlock", "zamok", "openzamok"));
        lookAndPress("house/frontDoorLeaf");
        ASSERT_TRUE(doorOpen());
        s.playSeconds(1.5);
    }
    // In through the front door; the key is dropped in the hall, leaving the hands free.
    void enterTheHall() {
        unlockAndOpenTheFrontDoor();
        walkTo(inside(3.0f));
        s.play("tap ui/keyDrop\nwait 30");
        ASSERT_FALSE(field<bool>("key", "podborKey", "takeDrop"));
    }
    // The drawer opened by the press and its item taken by the press.
    void takeFromTheChest(const std::string& drawer, const std::string& item) {
        const Vec3 chest = at("house/chest");
        walkTo(chest - Vec3(0.0f, 0.0f, 2.6f), 0.3f);
        lookAndPress(drawer);
        s.frames(30);
        lookAndPress(item);
    }

    Walker walker{s, {"hold w", "release w"}};
};

TEST_F(LevelHouse, TheKeyOpensThePadlockAndTheDoorSwingsIntoTheHallAndShutsAgain) {
    // Without the key the door only rattles.
    walkTo(outside(1.4f), 0.3f);
    lookAndPress("house/frontDoorLeaf");
    EXPECT_FALSE(doorOpen());
    EXPECT_FALSE(field<bool>("house/padlock", "zamok", "openzamok"));

    const Vec3 shut = leaf();
    unlockAndOpenTheFrontDoor();
    if (HasFatalFailure()) return;
    // In, round against the hall's side of the front wall, clear of the doorway.
    EXPECT_LT(leaf().x, shut.x + 0.05f);
    EXPECT_GT(leaf().z, shut.z + 1.6f);
    EXPECT_TRUE(field<bool>("house/frontDoor", "NavDoor", "open"));

    lookAndPress("house/frontDoorLeaf");
    EXPECT_FALSE(doorOpen());
    s.playSeconds(2.0);
    EXPECT_NEAR(glm::distance(leaf(), shut), 0.0f, 0.05f);
    EXPECT_FALSE(field<bool>("house/frontDoor", "NavDoor", "open"));

    // And it opens again from the hall side.
    standAt(inside(1.6f));
    lookAndPress("house/frontDoorLeaf");
    EXPECT_TRUE(doorOpen());
}

// Shut, the leaf stops a player walking at it and the enemies' mesh has no way through; open,
// both pass.
TEST_F(LevelHouse, AShutFrontDoorHoldsThePlayerAndTheEnemiesWayAndAnOpenOneLetsThemIn) {
    auto* nav = s.engine().scene()->system<NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    auto wayEndsIn = [&] {
        const std::vector<Vec3> way = nav->path(outside(4.0f), inside(4.0f));
        return !way.empty() && glm::distance(way.back(), nav->snap(inside(4.0f))) < 0.5f;
    };
    EXPECT_FALSE(wayEndsIn());

    standAt(outside(3.0f));
    s.lookAt("house/frontDoorLeaf");
    s.play("hold w\nwait 180\nrelease w\nwait 1");
    EXPECT_GT(position().x, leaf().x + 0.45f);
    EXPECT_LT(position().x, leaf().x + 1.0f) << "the player walked up to the leaf";

    unlockAndOpenTheFrontDoor();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(wayEndsIn());
    walkTo(inside(4.0f));
    EXPECT_LT(position().x, leaf().x - 3.0f);
}

struct DrawerCase {
    const char* drawer;
    const char* item;
    const char* script;
};
void PrintTo(const DrawerCase& c, std::ostream* os) { *os << c.item; }

class LevelHouseDrawer : public LevelHouse, public ::testing::WithParamInterface<DrawerCase> {};

TEST_P(LevelHouseDrawer, EachDrawerOfTheChestGivesItsItemOnceOpened) {
    const DrawerCase& c = GetParam();
    enterTheHall();
    if (HasFatalFailure()) return;
    const Vec3 chest = at("house/chest");
    walkTo(chest - Vec3(0.0f, 0.0f, 2.6f), 0.3f);
    // Shut in, the item is not offered.
    s.lookAt(c.item);
    s.frames(2);
    const std::string take = "ui/" + std::string(c.item) + "Take";
    EXPECT_FALSE(field<bool>(take, "Image", "enabled"));

    takeFromTheChest(std::string("house/") + c.drawer, c.item);
    EXPECT_EQ(field<int>(std::string("house/") + c.drawer, "comod", "open"), 3);
    EXPECT_TRUE(field<bool>(c.item, c.script, "takeDrop"));
}

INSTANTIATE_TEST_SUITE_P(Chest,
                         LevelHouseDrawer,
                         ::testing::Values(DrawerCase{"drawer0", "autokey", "podborAutokey"},
                                           DrawerCase{"drawer1", "secator", "podborSecator"},
                                           DrawerCase{"drawer2", "kran", "podborKran"}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(LevelHouse, TheKitchenHasTheCandyToEatAndThePizzaCraving) {
    enterTheHall();
    if (HasFatalFailure()) return;
    const Vec3 candy = at("house/candy");
    walkTo(candy + Vec3(1.6f, 0.0f, 0.0f), 0.4f);
    ASSERT_TRUE(active("ui/candyTake"));
    EXPECT_TRUE(field<bool>("ui/candyPrompt", "Image", "enabled"));
    lookAndPress("house/candy");
    s.playSeconds(1.0);
    EXPECT_FALSE(active("house/candy"));
    EXPECT_EQ(field<float>("player", "FPScontroller", "mapActiv"), 1.0f);

    const Vec3 cupboard = at("house/pizzaZone");
    walkTo(cupboard + Vec3(1.4f, 0.0f, 0.0f), 0.4f);
    EXPECT_FLOAT_EQ(field("ui/pizzaText", "Text", "color")[3].get<float>(), 1.0f);
    walkTo(candy + Vec3(1.6f, 0.0f, 2.0f), 0.6f);
    s.playSeconds(1.5);
    EXPECT_LE(field("ui/pizzaText", "Text", "color")[3].get<float>(), 0.0f);
}

// Shut, the hatch keeps the shovel out of reach; the valve wheel fitted at the well turns the
// winch, lowers the water and opens the hatch, and the shovel can then be taken.
TEST_F(LevelHouse, TheValveWheelAtTheWellOpensTheHatchOverTheShovel) {
    const Vec3 well = at("yard/well");
    const Vec3 before = well + Vec3(0.0f, 0.0f, -3.3f); // the niche faces south
    const Vec3 water = at("yard/wellWater");
    walkTo(before, 0.3f);
    lookAndPress("lopata");
    EXPECT_FALSE(field<bool>("lopata", "podborLopata", "takeDrop"));
    EXPECT_FALSE(field<bool>("ui/lopataTake", "Image", "enabled"));
    EXPECT_FLOAT_EQ(field<float>("yard/well", "Well", "alpha"), 1.0f) << "the wheel's hint";

    enterTheHall();
    if (HasFatalFailure()) return;
    takeFromTheChest("house/drawer2", "kran");
    ASSERT_TRUE(field<bool>("kran", "podborKran", "takeDrop"));
    walkTo(before, 0.3f);
    EXPECT_FALSE(active("kran"));
    EXPECT_TRUE(active("yard/mountedWheel"));
    s.playSeconds(3.5);
    EXPECT_LT(at("yard/wellWater").y, water.y - 0.3f);
    EXPECT_LT(std::abs(s.object("yard/hatch").transform().eulerAngles().y - 188.0f), 1.0f);

    lookAndPress("lopata");
    EXPECT_TRUE(field<bool>("lopata", "podborLopata", "takeDrop"));
}

// The safe room sends the clown away while the player is in it; its second doorway leads into
// the kitchen, and out there the clown may come again.
TEST_F(LevelHouse, TheSafeRoomKeepsTheClownAwayAndHasASecondWayOut) {
    s.object("clown").setActive(true);
    s.object("clown").transform().setPosition({60.0f, 0.0f, -30.0f}); // far off, out of sight
    enterTheHall();
    if (HasFatalFailure()) return;
    const Vec3 room = at("house/safeRoom");
    const Vec3 candy = at("house/candy");
    struct Stop {
        Vec3 where;
        bool safe;
    };
    const Stop stops[] = {{room, true},
                          {candy + Vec3(1.6f, 0.0f, 0.0f), false}, // the kitchen, by the back way
                          {room + Vec3(-2.0f, 0.0f, 1.0f), true},
                          {inside(3.0f), false}};
    for (const Stop& stop : stops) {
        walkTo(stop.where);
        EXPECT_EQ(field<bool>("clown", "ai_clown", "save"), stop.safe)
            << stop.where.x << ", " << stop.where.z;
    }
}

// A dropped item stays where the player can take it again: on the well's head, before the
// shut front door, in the hall.
TEST_F(LevelHouse, TheStoneDroppedAboutTheHouseAndTheWellCanBeTakenAgain) {
    const Vec3 stone = at("stone");
    walkTo(stone + Vec3(0.0f, 0.0f, -1.2f));
    lookAndPress("stone");
    ASSERT_TRUE(field<bool>("stone", "podborStone", "takeDrop"));
    const Vec3 well = at("yard/well");
    const Vec3 spots[] = {well + Vec3(0.0f, 0.0f, -2.4f), outside(2.0f)};
    const char* faces[] = {"yard/well", "house/frontDoorLeaf"};
    for (int i = 0; i < 2; ++i) {
        walkTo(spots[i], 0.4f);
        s.lookAt(faces[i]);
        s.play("tap ui/stoneDrop\nwait 90");
        ASSERT_FALSE(field<bool>("stone", "podborStone", "takeDrop"));
        const Vec3 lying = at("stone");
        EXPECT_LT(glm::distance(glm::vec2(lying.x, lying.z), glm::vec2(spots[i].x, spots[i].z)),
                  3.0f);
        // A step back from what it was thrown at, as a player does to see it ahead: looking
        // steeply down at the feet leans the eye forward (hard by the well, into its winch post)
        // and leaves the view off the item, nearer the door's hinge than the stone.
        Vec3 back = position() - at(faces[i]);
        back.y = 0.0f;
        walkTo(lying + glm::normalize(back) * 2.2f, 0.4f);
        lookAndPress("stone");
        EXPECT_TRUE(field<bool>("stone", "podborStone", "takeDrop")) << faces[i];
    }
}

// The shovel's script makes it twenty times its own size when it is let go: so it lies in its
// niche, and so it lands, a short spade in the world and no bigger, that the player takes again.
TEST_F(LevelHouse, TheShovelLetGoInTheYardIsASpadeThatCanBeTakenAgain) {
    auto worldSize = [&] {
        GameObject& shovel = s.object("lopata");
        return shovel.get<BoxCollider>()->size * shovel.transform().lossyScale();
    };
    auto spade = [](Vec3 size) {
        const float longest = std::max({size.x, size.y, size.z});
        const float shortest = std::min({size.x, size.y, size.z});
        return longest > 0.6f && longest < 1.4f && shortest < 0.2f;
    };
    EXPECT_TRUE(spade(worldSize())) << "in its niche";

    // Brought up from the niche: laid by the player in the yard, taken, let go.
    const Vec3 well = at("yard/well");
    walkTo(well + Vec3(0.0f, 0.0f, -5.0f), 0.4f);
    Transform& shovel = s.object("lopata").transform();
    shovel.setParent(nullptr);
    shovel.setPosition(position() + Vec3(0.0f, -1.4f, 0.8f));
    s.frames(2);
    s.lookAt("lopata");
    s.play("tap ui/lopataTake\nwait 30");
    ASSERT_TRUE(field<bool>("lopata", "podborLopata", "takeDrop"));
    s.play("tap ui/lopataDrop\nwait 120");
    ASSERT_FALSE(field<bool>("lopata", "podborLopata", "takeDrop"));
    EXPECT_TRUE(spade(worldSize())) << "let go";
    const Vec3 lying = at("lopata");
    EXPECT_LT(lying.y, 0.3f) << "not on the ground";
    walkTo(lying + Vec3(0.0f, 0.0f, -2.2f), 0.4f);
    lookAndPress("lopata");
    EXPECT_TRUE(field<bool>("lopata", "podborLopata", "takeDrop"));
}

// The lamp that turns after the player hangs on a yard lamp and faces the player as they go.
TEST_F(LevelHouse, TheWatchingLampHangsOnAYardLampAndTurnsToThePlayer) {
    EXPECT_LT(glm::distance(at("lampEye"), at("yard/bulb0")), 0.01f);
    for (const Vec3 stop : {at("yard/well") + Vec3(0.0f, 0.0f, -3.0f), at("stone")}) {
        walkTo(stop, 0.6f);
        s.frames(2);
        const Transform& lamp = s.object("lampEye").transform();
        const Vec3 toPlayer = glm::normalize(position() - lamp.position());
        EXPECT_GT(glm::dot(lamp.forward(), toPlayer), 0.999f) << stop.x << ", " << stop.z;
    }
}

} // namespace
} // namespace hf::testing
