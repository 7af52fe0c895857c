// Taking, carrying, dropping and throwing an item, driven through the input file.
#include "items_range.h"

#include "items/hand_zanyato.h"

namespace hf::testing {
namespace {

struct Control {
    const char* name;
    const char* take;
    const char* drop;
};
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }

class TakeAndDrop : public ::testing::TestWithParam<Control> {};

TEST_P(TakeAndDrop, TheKeyGoesToTheAnchorAndIsThrownForward) {
    const Control& c = GetParam();
    ItemsRange range;
    range.frames(5);
    ASSERT_TRUE(range.imageShown("keyTake"));
    ASSERT_TRUE(range.textShown("keyPrompt"));
    EXPECT_FALSE(range.imageShown("key2Take")); // out of reach
    auto& key = range.script<podborKey>("key");

    range.play(std::string(c.take) + "\nwait 1");
    EXPECT_TRUE(key.takeDrop);
    EXPECT_FALSE(key.sitPC); // a frame late, so the same press cannot drop it
    EXPECT_TRUE(range.imageShown("keyDrop"));
    EXPECT_FALSE(range.imageShown("keyTake"));
    EXPECT_FALSE(range.textShown("keyPrompt"));
    EXPECT_TRUE(range.object("key").get<AudioSource>()->isPlaying());
    range.frames(1);
    EXPECT_TRUE(key.sitPC);
    EXPECT_EQ(range.transformOf("key").parent(), &range.transformOf("carry"));
    EXPECT_TRUE(range.body("key").isKinematic());
    EXPECT_FALSE(range.body("key").detectCollisions());

    // Each frame it closes dt × 5 of the gap to the anchor.
    const glm::vec3 anchor = range.transformOf("carry").position();
    const glm::vec3 before = range.transformOf("key").position();
    range.frames(1);
    const glm::vec3 expected = before + (anchor - before) * static_cast<float>(kFrame * 5);
    EXPECT_NEAR(glm::distance(range.transformOf("key").position(), expected), 0.0f, 1e-4f);
    const Quat hold = range.transformOf("key").localRotation();
    EXPECT_NEAR(std::abs(glm::dot(hold, fromEuler({202, -65, -75}))), 1.0f, 1e-5f);
    range.frames(120);
    EXPECT_NEAR(glm::distance(range.transformOf("key").position(), anchor), 0.0f, 1e-3f);

    range.play(std::string(c.drop) + "\nwait 1");
    EXPECT_FALSE(key.takeDrop);
    EXPECT_EQ(key.sound, 1);
    EXPECT_TRUE(range.readonlyFlag("key", "podborKey", "puls"));
    EXPECT_FALSE(range.imageShown("keyDrop"));
    EXPECT_EQ(range.object("key").get<AudioSource>()->oneShotCount(), 1u);
    EXPECT_TRUE(key.sitPC);

    // Thirteen pushes of 0.8 along the anchor's forward direction, one for each sixtieth of a
    // second while puls holds, from the fixed step after the release.
    const glm::vec3 forward = range.transformOf("carry").forward();
    int pushingFrames = 0;
    for (int i = 0; i < 30; ++i) {
        if (range.readonlyFlag("key", "podborKey", "puls")) ++pushingFrames;
        range.frames(1);
        if (i == 0) {
            EXPECT_FALSE(key.sitPC);
            EXPECT_EQ(range.transformOf("key").parent(), nullptr);
            EXPECT_FALSE(range.body("key").isKinematic());
        }
    }
    // 13/60 s of fixed steps after the release frame (a button acts before the scripts' update,
    // so the drop frame itself releases the key; the key "e" releases it a frame later).
    EXPECT_GE(pushingFrames, 13);
    EXPECT_LE(pushingFrames, 15);
    // Measured before the key lands: gravity only pulls down.
    glm::vec3 v = range.body("key").velocity();
    v.y = 0;
    glm::vec3 flat = forward;
    flat.y = 0;
    EXPECT_NEAR(glm::dot(v, glm::normalize(flat)), 0.8f * 13 * glm::length(flat), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Controls,
                         TakeAndDrop,
                         ::testing::Values(Control{"buttons", "tap keyTake", "tap keyDrop"},
                                           Control{"key", "press e", "press e"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Carry, ASecondDropWithoutATakeThrowsAgainSilently) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 30\ntap keyDrop\nwait 2");
    auto& key = range.script<podborKey>("key");
    auto* audio = range.object("key").get<AudioSource>();
    ASSERT_EQ(key.sound, 1);
    const std::size_t shots = audio->oneShotCount();
    key.DropBolt();
    EXPECT_EQ(key.sound, 2);
    EXPECT_EQ(audio->oneShotCount(), shots);
    EXPECT_TRUE(range.readonlyFlag("key", "podborKey", "puls"));
}

// Taken back while the push goes on, the item ends that throw; the next drop throws it afresh.
TEST(Carry, ATakeInTheMiddleOfAThrowEndsIt) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 120\ntap keyDrop\nwait 4");
    auto& key = range.script<podborKey>("key");
    ASSERT_TRUE(range.readonlyFlag("key", "podborKey", "puls"));
    key.TakeBolt();
    range.frames(2);
    EXPECT_TRUE(key.takeDrop);
    EXPECT_FALSE(range.readonlyFlag("key", "podborKey", "puls"));
    range.frames(240);
    range.play("tap keyDrop\nwait 20");
    EXPECT_FALSE(range.readonlyFlag("key", "podborKey", "puls"));
    EXPECT_NEAR(range.keySpeedAlongTheView(), range.wholePushAlongTheView(), 0.05f);
}

TEST(Carry, AFallenItemComesBackToTheHandWithoutItsTakeSteps) {
    ItemsRange range;
    range.frames(5);
    auto& key = range.script<podborKey>("key");
    range.transformOf("key").setPosition({0.36f, -6.0f, -1.1f});
    range.frames(1);
    EXPECT_TRUE(key.takeDrop);
    EXPECT_TRUE(range.imageShown("keyDrop"));
    EXPECT_FALSE(range.object("key").get<AudioSource>()->isPlaying()); // no take sound
    range.frames(240);
    EXPECT_NEAR(
        glm::distance(range.transformOf("key").position(), range.transformOf("carry").position()),
        0.0f, 1e-3f);
    // Its sitPC was never set, yet "e" drops it: the press works its drop button.
    range.play("press e\nwait 2");
    EXPECT_FALSE(key.takeDrop);
}

TEST(Carry, PausedTimeHoldsTheGlide) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 2");
    range.engine().time().timeScale = 0.0f;
    const glm::vec3 before = range.transformOf("key").position();
    range.frames(10);
    EXPECT_EQ(range.transformOf("key").position(), before);
}

TEST(OneItemRule, SameGroupRefusedWithTheNoticeOtherGroupOffered) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 3");
    ASSERT_TRUE(range.script<podborKey>("key").takeDrop);
    auto& notice = range.script<HandZanyato>("handsBusy");

    range.walkTo(5.0f); // beside the crowbar
    EXPECT_FALSE(range.imageShown("montTake"));
    EXPECT_FALSE(range.textShown("montPrompt"));
    EXPECT_TRUE(notice.ghost);
    EXPECT_FLOAT_EQ(notice.alpha, 1.0f);
    EXPECT_FLOAT_EQ(range.object("handsBusy").get<Text>()->color.a, 1.0f);

    range.walkTo(7.5f); // past it: the notice fades by dt per frame, with no lower bound
    EXPECT_FALSE(notice.ghost);
    const float faded = notice.alpha;
    EXPECT_LT(faded, 1.0f);
    range.frames(30);
    EXPECT_NEAR(notice.alpha, faded - 30 * kFrame, 1e-4);
    range.frames(120);
    EXPECT_LT(notice.alpha, 0.0f);

    range.walkTo(10.0f); // beside the second key, of the other group
    EXPECT_TRUE(range.imageShown("key2Take"));
    EXPECT_TRUE(range.textShown("key2Prompt"));
    range.play("tap key2Take\nwait 2");
    EXPECT_TRUE(range.script<podborKey2>("key2").takeDrop);
    EXPECT_TRUE(range.script<podborKey>("key").takeDrop);
    EXPECT_EQ(range.transformOf("key2").parent(), &range.transformOf("carry"));
}

// How near the view's centre an item lies: the cosine of its angle off the carry anchor's facing.
float centredness(ItemsRange& range, const std::string& id) {
    const Transform& eye = range.transformOf("carry");
    return glm::dot(glm::normalize(range.transformOf(id).position() - eye.position()),
                    eye.forward());
}

// Two items offered at once, of one group or of two: one press takes one, the one nearer the
// view's centre, whichever updates first. It once took every item on offer.
TEST(OnePress, TakesOneItemTheOneNearestTheViewsCentre) {
    for (const char* other : {"mont", "key2"}) {
        for (const Vec3 offset : {Vec3(0.3f, 0, 0), Vec3(-0.3f, 0, 0)}) {
            ItemsRange range;
            const Vec3 key = range.transformOf("key").position();
            range.transformOf(other).setPosition(key + offset);
            range.play("wait 5");
            ASSERT_TRUE(range.imageShown("keyTake"));
            ASSERT_TRUE(range.imageShown(std::string(other) + "Take")) << other;
            const bool keyNearer = centredness(range, "key") > centredness(range, other);
            range.play("press e\nwait 2");
            EXPECT_EQ(range.item("key").takeDrop, keyNearer) << other;
            EXPECT_EQ(range.item(other).takeDrop, !keyNearer) << other;
        }
    }
}

TEST(OneItemRule, LeavingAnyContactClearsTheNotice) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 3");
    auto& notice = range.script<HandZanyato>("handsBusy");
    const Vec3 view = range.transformOf("camera").position();
    range.transformOf("bolt").setPosition(view + Vec3(0, -2.2f, 0));
    range.transformOf("stone").setPosition(view + Vec3(0.5f, -2.2f, 0));
    range.frames(3);
    ASSERT_TRUE(notice.ghost);
    range.transformOf("bolt").setPosition(view + Vec3(0, -2.2f, 30));
    range.frames(3);
    EXPECT_FALSE(notice.ghost); // the stone's refused contact goes on
    EXPECT_FALSE(range.imageShown("stoneTake"));
}

} // namespace
} // namespace hf::testing
