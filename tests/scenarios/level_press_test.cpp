// The level played without touching the screen: every world button worked by the one press (the E
// key, or a controller's south button), aiming with the look alone.
#include "session.h"
#include "walker.h"

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh_renderer.h"

#include <string>
#include <vector>

namespace hf::testing {
namespace {

// 17 s of intro at 60 frames a second, and the frame that hands over to the player.
constexpr int kIntroFrames = 1021;

// A player's keys: the one press, the one that closes a panel, and the walk.
struct Keys {
    const char* name;
    const char* press;
    const char* back;
    WalkKeys walk = {"hold w", "release w"};
};

// After the intro the rules come up once; the player closes them as a panel is closed.
void playTheIntro(Session& s, const Keys& keys) {
    s.frames(kIntroFrames);
    s.play("wait 2\n" + std::string(keys.back) + "\nwait 2");
    ASSERT_EQ(s.engine().time().timeScale, 1.0f);
}

// Both ways out, played by the keys and by the controller through every puzzle step, are the
// autopilot's (tests/autopilot); here, what one press does at one place.
class LevelPress : public ::testing::Test {
protected:
    void SetUp() override {
        s.open("test 2");
        playTheIntro(s, {"keyboard", "press e", "press escape"});
    }
    void standAt(float x, float z) {
        s.object("player").transform().setPosition({x, 1.52f, z});
        s.frames(2);
    }
    bool shown(const std::string& image) { return s.object(image).get<Image>()->enabled(); }
    Session s;
};

// The car key lies in the chest's closed bottom drawer: out of sight, it is not offered until the
// drawer opens. Then the press names it, brightens it and takes it alone.
TEST_F(LevelPress, TheKeyInAClosedDrawerIsOfferedOnlyOnceItOpens) {
    const std::string own = s.object("autokey").get<MeshRenderer>()->material->name();
    const Vec3 chest = s.object("house/chest").transform().position();
    standAt(chest.x, chest.z - 2.6f);
    s.lookAt("house/drawer0");
    EXPECT_FALSE(shown("ui/autokeyTake"));
    EXPECT_EQ(s.field("autokey", "podborAutokey", "inReach"), false);
    EXPECT_EQ(s.field("ui/pressRouter", "PressRouter", "offer"), "ui/open0");
    EXPECT_EQ(s.object("ui/pressGlyph").get<Text>()->text, "E");
    EXPECT_EQ(s.object("ui/pressCaption").get<Text>()->text, "Open the drawer");

    s.play("press e\nwait 30");
    s.lookAt("autokey");
    EXPECT_TRUE(shown("ui/autokeyTake"));
    EXPECT_EQ(s.object("ui/pressCaption").get<Text>()->text, "Take: car key");
    EXPECT_EQ(s.object("autokey").get<MeshRenderer>()->material->name(), "itemLit");

    s.play("press e\nwait 2");
    EXPECT_TRUE(s.script<podborAutokey>("autokey").takeDrop);
    EXPECT_FALSE(s.script<podborSecator>("secator").takeDrop);
    EXPECT_FALSE(s.script<podborKran>("kran").takeDrop);
    EXPECT_EQ(s.object("autokey").get<MeshRenderer>()->material->name(), own);
}

// With the crowbar in hand, the press at the boarded door works the door (which rattles on its
// boards) and keeps the crowbar; away from every button, it drops it.
TEST_F(LevelPress, AtADoorWorksTheDoorAndKeepsTheHeldItem) {
    const Vec3 crowbar = s.object("mont").transform().position();
    standAt(crowbar.x - 1.0f, crowbar.z);
    s.lookAt("mont");
    s.play("press e\nwait 2");
    auto& mont = s.script<podborMont>("mont");
    ASSERT_TRUE(mont.takeDrop);

    // Before the shed's door: the crowbar prises the boards as it comes near, and the press
    // then opens the door.
    const Vec3 door = s.object("shed/leaf").transform().position();
    standAt(door.x - 2.0f, door.z);
    s.lookAt("shed/leaf");
    ASSERT_EQ(s.field("ui/pressRouter", "PressRouter", "offer"), "ui/doorButton");
    s.play("press e\nwait 2");
    EXPECT_TRUE(mont.takeDrop);
    EXPECT_EQ(s.field("shed/door", "openDoor", "open"), true);

    standAt(door.x - 12.0f, door.z);
    s.play("press e\nwait 2");
    EXPECT_FALSE(mont.takeDrop);
}

// Under the pause panel a press belongs to the panel: nothing in the world is worked.
TEST_F(LevelPress, DoesNothingWhilePaused) {
    const Vec3 crowbar = s.object("mont").transform().position();
    standAt(crowbar.x - 1.0f, crowbar.z);
    s.lookAt("mont");
    ASSERT_EQ(s.field("ui/pressRouter", "PressRouter", "offer"), "ui/montTake");
    s.play("press escape\nwait 2\npress e\nwait 2");
    EXPECT_FALSE(s.script<podborMont>("mont").takeDrop);
    EXPECT_FALSE(dumpedActive(s.dump(), "ui/pressKeyCap"));
    EXPECT_FALSE(s.object("ui/pressCaption").get<Text>()->enabled());
}

} // namespace
} // namespace hf::testing
