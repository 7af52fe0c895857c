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

// Both ways out walked from the start, the enemies away: the walk along the navigation mesh by the
// forward key or the stick with the look drag, every button by the press.
class LevelByPress : public ::testing::TestWithParam<Keys> {
protected:
    void SetUp() override {
        s.open("test 2");
        playTheIntro(s, GetParam());
        s.object("siren").setActive(false);
        s.object("clown").setActive(false);
    }
    void press() { s.play(std::string(GetParam().press) + "\nwait 2"); }
    void walkTo(float x, float z, float near = 0.8f) {
        ASSERT_TRUE(walker.walkTo({x, 0.0f, z}, near)) << x << ", " << z;
    }
    void takeFromGround(const std::string& item) {
        const Vec3 p = s.object(item).transform().position();
        walkTo(p.x, p.z, 1.2f);
        s.lookAt(item);
        press();
    }
    void takeCarKeyFromTheChest() {
        const Vec3 chest = s.object("chest").transform().position();
        walkTo(chest.x, chest.z - 2.0f, 0.4f);
        s.lookAt("drawer0");
        press();
        s.frames(30);
        s.lookAt("autokey");
        press();
    }
    template <class T = nlohmann::json>
    T field(const std::string& id, const std::string& type, const std::string& name) {
        return dumpedField(s.dump(), id, type, name).get<T>();
    }
    std::string offer() { return field<std::string>("ui/pressRouter", "PressRouter", "offer"); }

    Session s;
    Walker walker{s, GetParam().walk};
};

TEST_P(LevelByPress, TheCarsThreePartsEndTheChapter) {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"electro", "podborElectro"}, {"autokey", "podborAutokey"}, {"canistra", "podborCanistra"}};
    for (const auto& [item, script] : parts) {
        if (item == "autokey")
            takeCarKeyFromTheChest();
        else
            takeFromGround(item);
        ASSERT_TRUE(field<bool>(item, script, "takeDrop")) << item;
        walkTo(8, -59);
        EXPECT_FALSE(dumpedActive(s.dump(), item)) << item;
    }
    s.playSeconds(8.0);
    EXPECT_TRUE(dumpedActive(s.dump(), "ui/closingScreen"));
}

TEST_P(LevelByPress, TheGeneratorAndTheLeverEndTheChapter) {
    takeFromGround("canistra2");
    ASSERT_TRUE(field<bool>("canistra2", "podborCanistra2", "takeDrop"));
    walkTo(40, 53);
    EXPECT_FALSE(dumpedActive(s.dump(), "canistra2"));
    walkTo(30, 64);
    s.lookAt("lever");
    ASSERT_EQ(offer(), "ui/leverButton");
    // The key on the button's cap is the press of the device used last.
    EXPECT_EQ(field<std::string>("ui/pressGlyph", "Text", "text"),
              std::string(GetParam().name) == "controller" ? "A" : "E");
    press();
    EXPECT_EQ(field<nlohmann::json>("leverHandle", "Animator", "controller")["state"], "pulled");
    s.playSeconds(7.5);
    EXPECT_TRUE(dumpedActive(s.dump(), "ui/closingScreen"));
}

INSTANTIATE_TEST_SUITE_P(Level,
                         LevelByPress,
                         ::testing::Values(Keys{"keyboard", "press e", "press escape"},
                                           Keys{"controller",
                                                "pad south",
                                                "pad start",
                                                {"stick left 0 1", "stick left off"}}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    const Vec3 chest = s.object("chest").transform().position();
    standAt(chest.x, chest.z - 2.0f);
    s.lookAt("drawer0");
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
    EXPECT_EQ(s.object("autokey").get<MeshRenderer>()->material->name(), "item");
}

// With the crowbar in hand, the press at the boarded door works the door (which rattles on its
// boards) and keeps the crowbar; away from every button, it drops it.
TEST_F(LevelPress, AtADoorWorksTheDoorAndKeepsTheHeldItem) {
    const Vec3 crowbar = s.object("mont").transform().position();
    standAt(crowbar.x + 1.0f, crowbar.z);
    s.lookAt("mont");
    s.play("press e\nwait 2");
    auto& mont = s.script<podborMont>("mont");
    ASSERT_TRUE(mont.takeDrop);

    const Vec3 door = s.object("boardedDoor").transform().position();
    standAt(door.x - 2.0f, door.z);
    s.lookAt("boardedDoor");
    ASSERT_EQ(s.field("ui/pressRouter", "PressRouter", "offer"), "ui/doorButton");
    const auto& doorSound = *s.object("boardedDoor").get<AudioSource>();
    const auto rattles = doorSound.oneShotCount();
    s.play("press e\nwait 2");
    EXPECT_TRUE(mont.takeDrop);
    EXPECT_EQ(doorSound.oneShotCount(), rattles + 1);

    standAt(door.x - 12.0f, door.z);
    s.play("press e\nwait 2");
    EXPECT_FALSE(mont.takeDrop);
}

// Under the pause panel a press belongs to the panel: nothing in the world is worked.
TEST_F(LevelPress, DoesNothingWhilePaused) {
    const Vec3 crowbar = s.object("mont").transform().position();
    standAt(crowbar.x + 1.0f, crowbar.z);
    s.lookAt("mont");
    ASSERT_EQ(s.field("ui/pressRouter", "PressRouter", "offer"), "ui/montTake");
    s.play("press escape\nwait 2\npress e\nwait 2");
    EXPECT_FALSE(s.script<podborMont>("mont").takeDrop);
    EXPECT_FALSE(dumpedActive(s.dump(), "ui/pressKeyCap"));
    EXPECT_FALSE(s.object("ui/pressCaption").get<Text>()->enabled());
}

} // namespace
} // namespace hf::testing
