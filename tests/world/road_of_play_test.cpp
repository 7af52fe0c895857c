// One scripted session through the world range: the crowbar frees the boarded door board by board,
// then both padlocks, the chain, the rope, the mound and the well, each with its own item, driven
// through the input file. Between stations the player is set down beside the next one.
#include "scenarios/world_range.h"

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/doski.h"
#include "world/open_door.h"

#include <algorithm>
#include <string>

namespace hf::testing {
namespace {

TEST(RoadOfPlay, TheCrowbarFreesTheBoardedDoorThenEveryLockAndUseSpotGivesWay) {
    WorldRange w;
    auto field = [&](const std::string& id, const std::string& type, const std::string& name) {
        return dumpedField(w.dump(), id, type, name);
    };
    auto flag = [&](const std::string& id, const std::string& type, const std::string& name) {
        return field(id, type, name).get<bool>();
    };
    auto shown = [&](const std::string& id) { return w.object(id).get<Image>()->enabled(); };
    auto active = [&](const std::string& id) { return dumpedActive(w.dump(), id); };
    auto kinematic = [&](const std::string& id) {
        return w.object(id).get<Rigidbody>()->isKinematic();
    };
    auto logCount = [&](const std::string& line) {
        const auto& all = w.engine().log().all();
        return std::count(all.begin(), all.end(), line);
    };

    // The crowbar: its take button and prompt on reach, then taking it.
    w.standBy("mont", 0.5f, 0.0f);
    ASSERT_TRUE(shown("montTake"));
    ASSERT_TRUE(w.object("montPrompt").get<Text>()->enabled());
    w.play("tap montTake\nwait 1");
    EXPECT_TRUE(flag("mont", "podborMont", "takeDrop"));
    EXPECT_FALSE(flag("mont", "podborMont", "sitPC"));
    EXPECT_TRUE(shown("montDrop"));
    EXPECT_FALSE(shown("montTake"));
    EXPECT_TRUE(w.object("mont").get<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(w.object("mont").transform().localScale().x, 0.15f);
    EXPECT_TRUE(flag("board", "Doski", "Montbool"));
    EXPECT_TRUE(flag("board1", "Doski1", "Montbool"));
    EXPECT_TRUE(flag("board2", "Doski2", "Montbool"));
    w.frames(1);
    EXPECT_EQ(w.object("mont").transform().parent(), &w.object("carry").transform());
    EXPECT_TRUE(flag("mont", "podborMont", "sitPC"));

    // The boards, one probe entry each; the door is freed only with the third.
    const struct {
        const char* id;
        const char* type;
        float x;
    } boards[] = {
        {"board", "Doski", 27.0f}, {"board1", "Doski1", 30.0f}, {"board2", "Doski2", 33.0f}};
    for (int i = 0; i < 3; ++i) {
        const auto& b = boards[i];
        w.standAt(b.x, 35.0f);
        EXPECT_TRUE(flag(b.id, b.type, "opendoor")) << b.id;
        EXPECT_FALSE(kinematic(b.id)) << b.id;
        EXPECT_EQ(w.object(b.id).transform().parent(), nullptr) << b.id;
        EXPECT_TRUE(w.object(b.id).get<AudioSource>()->isPlaying()) << b.id;
        EXPECT_EQ(logCount("доска"), i + 1);
        w.frames(1);
        EXPECT_EQ(flag("boardedDoor", "openDoor", "doskiOn"), i < 2) << "after " << b.id;
    }

    // The next tap of the door button opens the door and swings it by Gradus.
    ASSERT_TRUE(shown("boardedDoorButton"));
    w.play("tap boardedDoorButton\nwait 1");
    EXPECT_TRUE(flag("boardedDoor", "openDoor", "open"));
    w.frames(240);
    EXPECT_NEAR(w.object("boardedDoor").transform().eulerAngles().y,
                field("boardedDoor", "openDoor", "Gradus").get<float>(), 1e-2f);

    // "e" drops the crowbar, somewhere out of every zone.
    w.standAt(0.0f, 0.0f);
    w.play("press e\nwait 2");
    EXPECT_FALSE(flag("mont", "podborMont", "takeDrop"));
    EXPECT_FALSE(shown("montDrop"));

    // The free door opens at a tap.
    w.standAt(30.0f, -1.5f);
    w.play("tap freeDoorButton\nwait 1");
    EXPECT_TRUE(flag("freeDoor", "openDoor", "open"));

    // Each padlock opens to its own key, and then its door.
    const struct {
        const char* key;
        const char* padlock;
        const char* padlockType;
        const char* door;
        const char* doorType;
        float z;
    } locks[] = {{"key", "padlock", "zamok", "lockedDoor", "openDoor", 10.5f},
                 {"key2", "padlock2", "zamok2", "locked2Door", "openDoor2", 22.5f}};
    for (const auto& l : locks) {
        w.takeFromGround(l.key);
        ASSERT_TRUE(shown(std::string(l.key) + "Drop")) << l.key;
        w.standAt(30.0f, l.z);
        EXPECT_TRUE(flag(l.padlock, l.padlockType, "openzamok")) << l.padlock;
        EXPECT_FALSE(kinematic(l.padlock)) << l.padlock;
        w.play(std::string("tap ") + l.door + "Button\nwait 1");
        EXPECT_TRUE(flag(l.door, l.doorType, "open")) << l.door;
        w.play(std::string("tap ") + l.key + "Drop\nwait 2");
    }
    EXPECT_EQ(logCount("close"), 0);

    // The bolt cutters cut the chain.
    w.takeFromGround("bolt");
    EXPECT_TRUE(flag("chain", "cepo4ka", "bolt"));
    w.standBy("chain", 0.0f, -1.0f);
    EXPECT_FALSE(active("chainModel"));
    EXPECT_FALSE(kinematic("chainLock"));
    EXPECT_EQ(field("chain", "Animator", "controller")["state"], "cut");
    w.play("tap boltDrop\nwait 2");

    // The secateurs from the second drawer cut the rope and drop the hanging body.
    w.takeFromDrawer("1", "secator");
    ASSERT_TRUE(flag("secator", "podborSecator", "takeDrop"));
    w.standBy("ropeSpot", 0.885f, 2.543f);
    EXPECT_FALSE(kinematic("hanging"));
    w.frames(30);
    EXPECT_FALSE(active("rope"));
    EXPECT_FALSE(active("ropeSpot"));
    w.play("tap secatorDrop\nwait 2");

    // The shovel digs the mound away.
    w.takeFromGround("lopata");
    ASSERT_TRUE(flag("lopata", "podborLopata", "takeDrop"));
    w.standBy("mound", -2.395f, -1.231f);
    EXPECT_TRUE(w.object("mound").get<AudioSource>()->isPlaying());
    w.frames(30);
    EXPECT_FALSE(active("mound"));
    w.play("tap lopataDrop\nwait 2");

    // The valve wheel from the third drawer is fitted on the well, which starts working.
    w.takeFromDrawer("2", "kran");
    ASSERT_TRUE(flag("kran", "podborKran", "takeKran"));
    w.standBy("well", -2.395f, -1.231f);
    for (int i = 0; i < 120 && flag("kran", "podborKran", "takeKran"); ++i) w.frames(1);
    EXPECT_FALSE(flag("kran", "podborKran", "takeKran"));
    EXPECT_FALSE(flag("kran", "podborKran", "takeDrop"));
    EXPECT_TRUE(active("mountedWheel"));
    EXPECT_FALSE(active("kran"));
    EXPECT_EQ(field("wellPart1", "Animator", "controller")["state"], "working");
}

} // namespace
} // namespace hf::testing
