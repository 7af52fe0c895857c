// The mound, the rope and the well: used when walked up to with their item in the hand, a hint
// of the missing item otherwise, and the hint's fade after walking away.
#include "use_spots_range.h"

#include "world/bugor.h"
#include "world/verevka.h"
#include "world/well.h"

#include <vector>

namespace hf::testing {
namespace {

struct Spot {
    const char* name;
    const char* id;    // the spot's object
    const char* type;  // its script
    const char* tool;  // the hint's tool image
    const char* cross; // and the cross over it
    float inside;      // a z on the path where the probe is in the spot's zone
    float past;        // a z on the path beyond it
    // With the item: how to get it into the hand, the hint's alpha after the use (the well shows
    // its hint on every entry but disables the images at once), and what the use leaves active
    // and inactive.
    const char* drawer; // the drawer holding the item, or none
    const char* item;
    float alphaWithItem;
    std::vector<const char*> goneAfterUse;
    std::vector<const char*> shownAfterUse;
};
void PrintTo(const Spot& s, std::ostream* os) { *os << s.name; }

const Spot kSpots[] = {
    {"mound",
     "mound",
     "bugor",
     "lopataHint",
     "lopataCross",
     14,
     19,
     nullptr,
     "lopata",
     0,
     {"mound"},
     {}},
    {"rope",
     "ropeSpot",
     "verevka",
     "secatorHint",
     "secatorCross",
     23,
     28,
     "1",
     "secator",
     0,
     {"ropeSpot", "rope"},
     {}},
    {"well",
     "well",
     "Well",
     "kranHint",
     "kranCross",
     32,
     37,
     "2",
     "kran",
     1,
     {"kran"},
     {"mountedWheel"}},
};

class UseSpot : public ::testing::TestWithParam<Spot> {
protected:
    float alpha(UseSpotsRange& range) {
        const Spot& s = GetParam();
        return dumpedField(range.dump(), s.id, s.type, "alpha").get<float>();
    }
    bool ghost(UseSpotsRange& range) {
        const Spot& s = GetParam();
        return dumpedField(range.dump(), s.id, s.type, "ghost").get<bool>();
    }
};

TEST_P(UseSpot, WithoutTheItemShowsTheHintThatFadesOverASecondAfterLeaving) {
    const Spot& s = GetParam();
    UseSpotsRange range;
    range.frames(5);
    EXPECT_EQ(alpha(range), 0.0f);

    range.walkTo(s.inside);
    EXPECT_EQ(alpha(range), 1.0f);
    EXPECT_FALSE(ghost(range));
    EXPECT_EQ(range.imageAlpha(s.tool), 1.0f);
    EXPECT_EQ(range.imageAlpha(s.cross), 1.0f);
    EXPECT_EQ(range.object(s.tool).get<Image>()->color.r, 255.0f);
    EXPECT_TRUE(range.active(s.id));
    range.frames(30); // standing inside: no fade
    EXPECT_EQ(alpha(range), 1.0f);

    range.walkTo(s.past);
    EXPECT_TRUE(ghost(range));
    const float leaving = alpha(range);
    EXPECT_LT(leaving, 1.0f);
    EXPECT_GT(leaving, 0.0f);
    range.frames(60);
    EXPECT_LE(alpha(range), 0.0f);
    EXPECT_GT(alpha(range), -2 * static_cast<float>(kFrame));
    EXPECT_FALSE(ghost(range));
    EXPECT_LE(range.imageAlpha(s.tool), 0.0f);
    EXPECT_LE(range.imageAlpha(s.cross), 0.0f);
    EXPECT_TRUE(range.imageShown(s.tool)); // the fade never disables the images
    const float spent = range.imageAlpha(s.tool);
    range.frames(10);
    EXPECT_EQ(range.imageAlpha(s.tool), spent); // and stops once spent
}

TEST_P(UseSpot, ReenteringWhileFadingRestartsTheFadeFromFullStrength) {
    const Spot& s = GetParam();
    UseSpotsRange range;
    range.walkTo(s.inside);
    // Just out of the zone, then straight back in.
    range.play("joystick 0 1\nwait 1");
    for (int i = 0; i < 600 && !ghost(range); ++i) range.frames(1);
    ASSERT_TRUE(ghost(range));
    range.play("joystick 0 -1\nwait 1");
    float last = alpha(range);
    bool reentered = false;
    for (int i = 0; i < 60 && !reentered; ++i) {
        range.frames(1);
        const float now = alpha(range);
        reentered = now > last;
        last = now;
    }
    range.play("joystick off\nwait 1");
    ASSERT_TRUE(reentered);
    EXPECT_TRUE(ghost(range)); // entering leaves ghost as it was
    range.frames(30);
    EXPECT_LT(alpha(range), 0.6f); // fading although the probe is inside
    EXPECT_GT(alpha(range), 0.3f);
}

TEST_P(UseSpot, WithTheItemIsUsedWithoutAHint) {
    const Spot& s = GetParam();
    UseSpotsRange range;
    if (s.drawer) {
        range.takeFromDrawer(s.drawer, s.item);
    } else {
        range.walkTo(6.5f);
        range.play(std::string("tap ") + s.item + "Take\nwait 2");
    }
    ASSERT_TRUE(range.script<CarryableItem>(s.item).takeDrop);

    range.walkTo(s.inside);
    EXPECT_EQ(alpha(range), s.alphaWithItem);
    for (const char* image : {s.tool, s.cross})
        EXPECT_TRUE(!range.imageShown(image) || range.imageAlpha(image) <= 0.0f) << image;
    range.frames(30); // past the 0.4 s of the mound and the rope
    for (const char* id : s.goneAfterUse) EXPECT_FALSE(range.active(id)) << id;
    for (const char* id : s.shownAfterUse) EXPECT_TRUE(range.active(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Spots, UseSpot, ::testing::ValuesIn(kSpots), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(Mound, DigsOnlyAfterItsDelayAndItsSoundGoesWithIt) {
    UseSpotsRange range;
    range.walkTo(6.5f);
    range.play("tap lopataTake\nwait 2");
    range.play("joystick 0 1\nwait 1");
    AudioSource& dig = *range.object("mound").get<AudioSource>();
    for (int i = 0; i < 600 && !dig.isPlaying(); ++i) range.frames(1);
    range.play("joystick off\nwait 1");
    ASSERT_TRUE(dig.isPlaying());
    range.frames(18); // 0.3 s in
    EXPECT_TRUE(range.active("mound"));
    range.frames(12);
    EXPECT_FALSE(range.active("mound"));
    EXPECT_FALSE(range.object("mound").get<AudioSource>()->isPlaying());
    EXPECT_TRUE(range.script<podborLopata>("lopata").takeDrop); // the shovel stays in the hand
}

TEST(Rope, DropsTheHangingBodyAtOnce) {
    UseSpotsRange range;
    range.takeFromDrawer("1", "secator");
    Rigidbody& body = *range.object("hanging").get<Rigidbody>();
    const float hungAt = range.transformOf("hanging").position().y;
    range.play("joystick 0 1\nwait 1");
    for (int i = 0; i < 1200 && body.isKinematic(); ++i) range.frames(1);
    range.play("joystick off\nwait 1");
    ASSERT_FALSE(body.isKinematic());
    EXPECT_TRUE(range.object("ropeSpot").get<AudioSource>()->isPlaying());
    EXPECT_TRUE(range.active("rope")); // the rope goes 0.4 s later
    range.frames(30);
    EXPECT_LT(range.transformOf("hanging").position().y, hungAt - 0.3f);
    EXPECT_FALSE(range.active("rope"));
    EXPECT_TRUE(range.script<podborSecator>("secator").takeDrop);
}

TEST(Well, FittingTheWheelFreesTheHandAndStartsTheWell) {
    UseSpotsRange range;
    range.takeFromDrawer("2", "kran");
    auto& kran = range.script<podborKran>("kran");
    ASSERT_TRUE(kran.takeKran);
    range.play("joystick 0 1\nwait 1");
    for (int i = 0; i < 1200 && kran.takeKran; ++i) range.frames(1);
    range.play("joystick off");
    ASSERT_FALSE(kran.takeKran);
    EXPECT_FALSE(kran.takeDrop);
    EXPECT_FALSE(range.imageShown("kranDrop"));
    EXPECT_EQ(range.transformOf("kran").parent(), nullptr);
    EXPECT_FALSE(range.imageShown("kranHint"));
    EXPECT_FALSE(range.imageShown("kranCross"));
    AudioSource& source = *range.object("well").get<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u);
    range.frames(7);
    EXPECT_EQ(source.oneShotCount(), 1u); // the wheel's clank 0.1 s later
    const nlohmann::json d = range.dump();
    for (const char* part : {"wellPart1", "wellPart2", "wellPart3"})
        EXPECT_EQ(dumpedField(d, part, "Animator", "controller")["state"], "working") << part;

    // The hand is free: walking back past the shovel offers it.
    range.walkTo(6.5f);
    EXPECT_TRUE(range.imageShown("lopataTake"));
}

TEST(Well, WaterScrollsFromTheFirstFrameAtATenthPerSecond) {
    UseSpotsRange range;
    range.frames(1);
    auto offsetOf = [&] { return range.dump()["materials"]["water"]["mainTextureOffset"]; };
    EXPECT_EQ(offsetOf(), nlohmann::json::array({0, 1})) << offsetOf();
    range.frames(60);
    auto& well = range.script<Well>("well");
    EXPECT_NEAR(well.offset, 1.0f + 61 * 0.1f * static_cast<float>(kFrame), 1e-4f);
    EXPECT_NEAR(offsetOf()[1].get<float>(), 1.0f + 60 * 0.1f * static_cast<float>(kFrame), 1e-4f);
    EXPECT_EQ(offsetOf()[0].get<float>(), 0.0f);

    range.engine().time().timeScale = 0;
    const float still = well.offset;
    range.frames(30);
    EXPECT_EQ(well.offset, still);
}

} // namespace
} // namespace hf::testing
