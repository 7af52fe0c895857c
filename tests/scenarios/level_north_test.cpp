// The north of the farmstead as a player goes through it: over the ditch once the rope is cut and
// the ladder is down, the mound dug away, the hut's floor giving way into the basement and its
// ramp back up, the generator shed's padlock and door, the generator and the lever, the river that
// holds the player back, and the crawl space under the hut's porch that has two ways out. The
// enemies are put away: these are the puzzles, not the chase.
#include "level_session.h"
#include "walker.h"

#include "hud/pause_script.h"
#include "platform/core/math.h"

#include <cmath>
#include <string>

namespace hf::testing {
namespace {

class LevelNorth : public LevelSession {
protected:
    void SetUp() override {
        LevelSession::SetUp();
        sendTheEnemiesAway();
    }
    // Holds the stick towards `direction` across the ground for that many frames, whichever way
    // the player faces, then lets go.
    void walk(Vec3 direction, int frames) {
        const Transform& body = s.object("player").transform();
        const Vec3 d = glm::normalize(direction);
        s.play("joystick " + std::to_string(glm::dot(d, body.right())) + " " +
               std::to_string(glm::dot(d, body.forward())) + "\nwait " + std::to_string(frames) +
               "\njoystick off\nwait 2");
    }
    void walkTo(Vec3 goal, float near = 0.8f) {
        ASSERT_TRUE(walker.walkTo(goal, near)) << goal.x << ", " << goal.z;
    }
    // The item as if carried here from where it started: laid down beside the player, then
    // taken with its button.
    void takeHere(const std::string& item) {
        Transform& t = s.object(item).transform();
        t.setParent(nullptr);
        const Vec3 p = position();
        t.setPosition({p.x + 0.6f, p.y - kLevelStandingY + 0.1f, p.z});
        s.frames(2);
        takeWhereItLies(item);
    }
    // Looking down swings the eye ahead of the feet, past what lies right before them: from too
    // close, the player steps back and looks again.
    void takeWhereItLies(const std::string& item) {
        glm::vec2 down = s.lookAt(item);
        for (int back = 0; back < 3 && !s.object("ui/" + item + "Take").get<Image>()->enabled();
             ++back) {
            s.drag(-down);
            s.play("hold s\nwait 15\nrelease s\nwait 1");
            down = s.lookAt(item);
        }
        s.play("tap ui/" + item + "Take\nwait 2");
        s.drag(-down); // and looks up again
    }
    bool held(const std::string& item, const std::string& script) {
        return field<bool>(item, script, "takeDrop");
    }
    // The ditch's south edge, where its south bank ends.
    float ditchSouth() { return at("orchard/ditchSouthBank").z + 1.0f; }
    // A door's turn from its shut pose, in degrees, whichever way the angles are reported.
    float doorTurn(const std::string& id) {
        const float y = s.object(id).transform().eulerAngles().y;
        return std::remainder(y, 360.0f);
    }

    Walker walker{s, {"hold w", "release w"}};
};

const Vec3 kNorth(0, 0, 1);
const Vec3 kSouth(0, 0, -1);
const Vec3 kEast(1, 0, 0);
const Vec3 kWest(-1, 0, 0);

TEST_F(LevelNorth, TheLadderCutDownFromTheTreeCarriesThePlayerOverTheDitch) {
    const Vec3 crossing = at("orchard/crossing");
    const float south = ditchSouth();
    standAt(crossing.x, south - 1.5f);
    // The ladder still hangs: the way over is barred, and the player stays on the south bank,
    // straight at it or along the way the creatures take.
    walk(kNorth, 240);
    EXPECT_LT(position().z, south);
    EXPECT_NEAR(position().y, kLevelStandingY, 0.1f);
    standAt(crossing.x + 6.0f, south - 4.0f);
    EXPECT_FALSE(walker.walkTo({crossing.x - 4.0f, 0.0f, crossing.z + 8.0f}));
    EXPECT_LT(position().z, south);
    EXPECT_NEAR(position().y, kLevelStandingY, 0.1f);

    // Back from the house with the secateurs, up to the tree.
    standAt(crossing.x, south - 10.0f);
    takeHere("secator");
    ASSERT_TRUE(held("secator", "podborSecator"));
    walk(kNorth, 120);
    s.playSeconds(3.0);
    EXPECT_FALSE(active("orchard/rope"));
    EXPECT_FALSE(active("orchard/ropeModel"));
    EXPECT_FALSE(field<bool>("orchard/ladder", "Rigidbody", "isKinematic"));
    // The ladder lies across the ditch, flat on the ground.
    const Vec3 ladder = at("orchard/ladder");
    EXPECT_NEAR(ladder.y, 0.1f, 0.3f);
    EXPECT_NEAR(ladder.x, crossing.x, 0.8f);
    EXPECT_GT(ladder.z, south);
    EXPECT_LT(ladder.z, crossing.z + 2.0f);

    // Over it as the creatures go too: the navigation mesh's way into the orchard runs across.
    standAt(crossing.x + 6.0f, south - 4.0f);
    walkTo({crossing.x - 4.0f, 0.0f, crossing.z + 8.0f});
    EXPECT_GT(position().z, crossing.z + 4.0f);
    EXPECT_NEAR(position().y, kLevelStandingY, 0.3f) << "fell into the ditch";
}

// A player who falls in anywhere climbs back out by a ramp on the south bank, never up the north
// bank, so the orchard is not reached that way.
TEST_F(LevelNorth, TheDitchIsLeftOnlyBackToTheSouth) {
    const float south = ditchSouth();
    const float floor = at("orchard/ditchFloor").y + 0.5f; // its top face
    // Far out beyond the west ramp, and between the crossing and the east ramp; each time out
    // onto the strip of the south bank along the ditch, which the buildings south of it leave
    // free.
    const float west = at("orchard/rampWest").x;
    const float east = at("orchard/rampEast").x;
    for (const float x : {west - 25.0f, (at("orchard/crossing").x + east) / 2.0f}) {
        standAt(x, south + 2.5f, floor);
        walk(kNorth, 240);
        EXPECT_LT(position().y, 0.0f) << x << ": climbed out to the north";
        walkTo({x, 0.0f, south - 1.5f});
        EXPECT_NEAR(position().y, kLevelStandingY, 0.1f) << x;
    }
}

TEST_F(LevelNorth, TheShovelDigsAwayTheMoundBeforeTheHutsDoorway) {
    const Vec3 mound = at("orchard/mound");
    standAt(mound.x + 4.0f, mound.z);
    walk(kWest, 240); // the mound holds the player out of the hut
    EXPECT_GT(position().x, mound.x);
    EXPECT_TRUE(active("orchard/mound"));

    standAt(mound.x + 10.0f, mound.z);
    takeHere("lopata");
    ASSERT_TRUE(held("lopata", "podborLopata"));
    walk(kWest, 120);
    s.playSeconds(1.0);
    EXPECT_FALSE(active("orchard/mound"));
    EXPECT_TRUE(held("lopata", "podborLopata")); // the shovel stays in the hand
    walk(kWest, 240);
    EXPECT_LT(position().x, mound.x - 2.0f);
    EXPECT_LT(position().y, 0.0f) << "the hut's floor held under a player walking in";
}

// Walked in by the doorway, the floor gives way; down there the second key and the second canister
// can be taken (one at a time: they share the hand), a dropped one stays on the basement's floor,
// and the ramp leads back up to the hut's floor and out.
TEST_F(LevelNorth, TheHutsFloorDropsThePlayerIntoTheBasementWhoseRampLeadsBackUp) {
    const Vec3 mound = at("orchard/mound");
    s.object("orchard/mound").setActive(false); // dug away already
    standAt(mound.x - 0.5f, mound.z);
    walk(kWest, 200);
    const float basement = at("key2").y - 0.08f;
    ASSERT_NEAR(position().y, basement + kLevelStandingY, 0.2f) << "not down in the basement";
    EXPECT_FALSE(active("hut/boards"));
    EXPECT_TRUE(active("hut/brokenBoards"));

    walkTo(at("key2"), 1.2f);
    takeWhereItLies("key2");
    EXPECT_TRUE(held("key2", "podborKey2"));
    s.play("tap ui/key2Drop\nwait 60");
    EXPECT_FALSE(held("key2", "podborKey2"));
    EXPECT_NEAR(at("key2").y, basement, 0.3f) << "the dropped key left the basement's floor";

    walkTo(at("canistra2"), 1.2f);
    takeWhereItLies("canistra2");
    ASSERT_TRUE(held("canistra2", "podborCanistra2"));

    // Up the ramp and back out of the doorway, the way the navigation mesh knows.
    walkTo({mound.x, 0.0f, mound.z});
    EXPECT_NEAR(position().y, kLevelStandingY, 0.15f) << "still down in the basement";
    EXPECT_TRUE(held("canistra2", "podborCanistra2"));
}

TEST_F(LevelNorth, TheSecondKeyOpensTheGeneratorShedsPadlockAndItsDoorLetsThePlayerIn) {
    const Vec3 door = at("genShed/door");
    const float doorway = door.z + 1.0f;
    const Vec3 zone = at("genShed/zone");
    standAt(door.x - 3.0f, doorway);
    walk(kEast, 180); // shut and padlocked
    EXPECT_LT(position().x, door.x);
    s.play("tap ui/genShedDoorButton\nwait 60");
    EXPECT_NEAR(doorTurn("genShed/door"), 0.0f, 1.0f);

    standAt(door.x - 8.0f, doorway);
    takeHere("key2");
    ASSERT_TRUE(held("key2", "podborKey2"));
    walk(kEast, 100);
    s.playSeconds(1.0);
    EXPECT_TRUE(field<bool>("genShed/padlock", "zamok2", "openzamok"));
    EXPECT_FALSE(field<bool>("genShed/padlock", "Rigidbody", "isKinematic"));

    s.play("press e\nwait 90");
    EXPECT_NEAR(doorTurn("genShed/door"), 90.0f, 3.0f);
    EXPECT_TRUE(field<bool>("genShed/door", "NavDoor", "open"));
    walk(kEast, 70);
    EXPECT_GT(position().x, door.x + 1.5f);
    EXPECT_LT(glm::distance(glm::vec2(position().x, position().z), glm::vec2(zone.x, zone.z)),
              4.5f);

    // Shut again from inside, it holds; and it opens again.
    s.play("tap ui/genShedDoorButton\nwait 90");
    EXPECT_NEAR(doorTurn("genShed/door"), 0.0f, 3.0f);
    walk(kWest, 180);
    EXPECT_GT(position().x, door.x);
    walk(kEast, 30); // out of the leaf's swing
    s.play("tap ui/genShedDoorButton\nwait 90");
    walk(kWest, 180);
    EXPECT_LT(position().x, door.x - 1.0f);
}

// The second canister brought into the shed starts the generator; the lever by the river then
// lowers the bridge and ends the chapter.
TEST_F(LevelNorth, TheSecondCanisterStartsTheGeneratorAndTheLeverLowersTheBridge) {
    const Vec3 generator = at("genShed/generator");
    const Vec3 lever = at("river/lever");
    standAt(lever.x, lever.z - 6.0f);
    walk(kNorth, 60);
    EXPECT_TRUE(field<bool>("ui/leverHintCross", "Image", "enabled"));
    EXPECT_FALSE(field<bool>("ui/leverButton", "Image", "enabled"));

    standAt(generator.x - 6.0f, generator.z); // inside the shed, by the door
    takeHere("canistra2");
    ASSERT_TRUE(held("canistra2", "podborCanistra2"));
    walk(kEast, 90);
    EXPECT_FALSE(active("canistra2"));
    EXPECT_FALSE(field<bool>("ui/generatorHintCross", "Image", "enabled"));
    EXPECT_EQ(s.dump()["materials"]["generatorLight"]["color"], nlohmann::json({0.1, 1, 0, 1}));

    standAt(lever.x, lever.z - 6.0f);
    walk(kNorth, 60);
    s.lookAt("river/lever");
    ASSERT_TRUE(field<bool>("ui/leverButton", "Image", "enabled"));
    s.play("press e\nwait 2");
    EXPECT_EQ(field<nlohmann::json>("river/leverHandle", "Animator", "controller")["state"],
              "pulled");
    s.playSeconds(6.0);
    EXPECT_NEAR(s.object("river/bridge").transform().eulerAngles().x, 0.0f, 1.0f);
    EXPECT_NEAR(at("river/bridgeDeck").y, at("river/bridge").y, 0.1f);
    s.playSeconds(2.0);
    EXPECT_TRUE(active("ui/closingScreen"));
}

// The river holds the player on its bank, at the raised bridge as everywhere else.
TEST_F(LevelNorth, TheRiverCannotBeCrossedOnFootWhileTheBridgeIsUp) {
    const Vec3 bridge = at("river/bridge");
    const float bank = at("river/bankWest").z - 4.0f;
    for (const float x : {bridge.x, bridge.x - 3.0f, -40.0f}) {
        standAt(x, bridge.z - 3.0f);
        walk(kNorth, 420);
        EXPECT_LT(position().z, bank) << x;
        EXPECT_LT(position().y, kLevelStandingY + 0.3f) << x;
    }
}

// Whatever the player throws in the north lands where they can take it again: over the ditch
// while the ladder hangs (the secateurs above all), or over the river.
TEST_F(LevelNorth, AnItemThrownInTheNorthLandsWithinReach) {
    struct Throw {
        const char* name;
        const char* item;
        const char* script;
        std::string near; // the object the player stands by
        Vec3 offset;      // from it, across the ground
        Vec3 aim;         // the way thrown
    };
    const Throw throws[] = {
        {"over the ditch", "secator", "podborSecator", "orchard/crossing", {6, 0, -4.5f}, kNorth},
        {"at the crossing", "secator", "podborSecator", "orchard/crossing", {0, 0, -3.8f}, kNorth},
        {"over the river", "key2", "podborKey2", "river/bridge", {-8, 0, 2.5f}, kNorth},
    };
    const float sensitivity = field<float>("player", "FPScontroller", "sensetyvity");
    for (const Throw& t : throws) {
        const Vec3 by = at(t.near) + t.offset;
        standAt(by.x, by.z);
        takeHere(t.item);
        ASSERT_TRUE(held(t.item, t.script)) << t.name;
        s.drag(s.dragToFace(position() + t.aim * 10.0f, -35.0f, sensitivity, 0.5f));
        s.play(std::string("tap ui/") + t.item + "Drop\nwait 240");
        EXPECT_FALSE(held(t.item, t.script)) << t.name;
        walkTo(at(t.item), 1.8f);
        takeWhereItLies(t.item);
        EXPECT_TRUE(held(t.item, t.script)) << t.name << ": lost at " << at(t.item).x << ", "
                                            << at(t.item).y << ", " << at(t.item).z;
        s.play(std::string("tap ui/") + t.item + "Drop\nwait 60"); // a free hand for the next
    }
}

// The crawl space under the porch is open at both ends: a sitting player crawls through it
// either way.
TEST_F(LevelNorth, TheCrawlSpaceIsCrawledThroughBothWays) {
    const Vec3 crawl = at("hut/crawlSpace");
    struct Way {
        const char* name;
        float from; // off the crawl space's middle, along z
        Vec3 direction;
    };
    for (const Way& way :
         {Way{"north to south", 4.3f, kSouth}, Way{"south to north", -4.3f, kNorth}}) {
        standAt(crawl.x, crawl.z + way.from);
        s.play("press c\nwait 60");
        walk(way.direction, 150);
        EXPECT_TRUE(field<bool>("player", "SitScript", "bunker")) << way.name;
        walk(way.direction, 240);
        EXPECT_FALSE(field<bool>("player", "SitScript", "bunker")) << way.name;
        EXPECT_GT((position().z - crawl.z) * way.direction.z, 3.0f) << way.name;
        s.play("press c\nwait 60");
    }
}

} // namespace
} // namespace hf::testing
