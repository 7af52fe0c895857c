// The generator as a use spot for the second canister, its indicator colours, and the lever whose
// button shows only when the generator ran at the moment of entering its zone.
#include "endings_range.h"

namespace hf::testing {
namespace {

const Color kStopped{31.0f / 255, 58.0f / 255, 28.0f / 255, 1};
const Color kRunning{0.1f, 1, 0, 1};

Color indicator(EndingsRange& range) {
    const nlohmann::json c = range.dump()["materials"]["indicator"]["color"];
    return Color{c[0], c[1], c[2], c[3]};
}
void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST(Generator, WithoutTheCanisterShowsItsHintStoppedAndTheHintFadesAgainInside) {
    EndingsRange range;
    expectColor(indicator(range), kStopped);
    range.walkTo(along::kGenerator);
    Generator& generator = range.generator();
    EXPECT_FLOAT_EQ(generator.alpha, 1.0f);
    EXPECT_EQ(range.component<Image>("generatorHint").color, (Color{255, 255, 255, 1}));
    EXPECT_EQ(range.component<Image>("generatorCross").color, (Color{255, 255, 255, 1}));
    EXPECT_TRUE(range.imageShown("generatorCross"));
    EXPECT_FALSE(range.component<AudioSource>("generator").isPlaying());
    EXPECT_FALSE(generator.ghost);

    // Out and straight back in: the alpha is full again, but the fade goes on inside the zone.
    range.walkTo(42.0f);
    EXPECT_TRUE(generator.ghost);
    range.walkTo(43.5f); // just inside: fading on from the exit alone would be near 0.4 by now
    EXPECT_GT(generator.alpha, 0.85f);
    EXPECT_TRUE(generator.ghost);
    range.seconds(1.1);
    EXPECT_LE(generator.alpha, 0.0f);
    EXPECT_FALSE(generator.ghost);
    EXPECT_LE(range.imageAlpha("generatorHint"), 0.0f);
    EXPECT_LE(range.imageAlpha("generatorCross"), 0.0f);
    expectColor(indicator(range), kStopped);
}

TEST(Generator, TheCanisterBroughtInPoursWithoutAHintAndRunsForGood) {
    EndingsRange range;
    range.takeAt(along::kCanistra2, "canistra2"); // past the generator: its hint showed
    range.seconds(1.2);                           // and has faded out since
    Generator& generator = range.generator();
    const float faded = generator.alpha;
    ASSERT_LE(faded, 0.0f);

    range.walkTo(along::kGenerator);
    EXPECT_FALSE(range.active("canistra2"));
    EXPECT_FALSE(range.item("canistra2").takeDrop);
    EXPECT_FALSE(range.imageShown("canistra2Drop"));
    EXPECT_FALSE(range.imageShown("generatorCross"));
    EXPECT_TRUE(generator.running());
    EXPECT_TRUE(range.component<AudioSource>("generator").isPlaying());
    EXPECT_EQ(generator.alpha, faded) << "pouring shows no hint";
    expectColor(indicator(range), kRunning);

    // A later visit shows the hint (and the stopped colour for that moment), but the generator's
    // update puts the running colour back; the cross stays off.
    range.walkTo(42.0f);
    range.walkTo(along::kGenerator);
    EXPECT_FLOAT_EQ(generator.alpha, 1.0f);
    EXPECT_FALSE(range.imageShown("generatorCross"));
    expectColor(indicator(range), kRunning);
}

TEST(Lever, ShowsItsButtonOnlyAfterTheGeneratorRunsAndTheZoneIsEnteredAgain) {
    EndingsRange range;
    ElectroEnd& lever = range.lever();
    range.walkTo(40.0f); // into the lever's zone, the generator stopped
    EXPECT_FLOAT_EQ(lever.alpha, 1.0f);
    EXPECT_TRUE(range.imageShown("leverCross"));
    EXPECT_EQ(range.component<Image>("leverCross").color, (Color{255, 255, 255, 1}));
    EXPECT_EQ(range.component<Image>("leverHint").color, (Color{255, 255, 255, 1}));
    EXPECT_FALSE(range.imageShown("leverButton"));
    range.play("tap leverButton\nwait 2");
    EXPECT_EQ(range.component<Animator>("leverHandle").currentState(), "up")
        << "a hidden button cannot be pressed";

    // Fuelled without leaving the lever's zone: still no button.
    range.takeAt(along::kCanistra2, "canistra2");
    range.walkTo(along::kGenerator);
    ASSERT_TRUE(range.generator().running());
    EXPECT_FALSE(range.imageShown("leverButton"));
    EXPECT_TRUE(range.imageShown("leverCross"));

    range.walkTo(along::kBeforeLever);
    EXPECT_TRUE(lever.ghost);
    range.walkTo(36.0f); // just inside: fading on from the exit alone would be spent by now
    EXPECT_TRUE(range.imageShown("leverButton"));
    EXPECT_FALSE(range.imageShown("leverCross"));
    EXPECT_GT(lever.alpha, 0.85f);
    EXPECT_TRUE(lever.ghost) << "an entry does not stop the lever hint's fade";
    EXPECT_EQ(range.imageAlpha("leverHint"), lever.alpha);

    // Leaving hides the button again.
    range.walkTo(along::kBeforeLever);
    EXPECT_FALSE(range.imageShown("leverButton"));
    range.seconds(1.2);
    EXPECT_LE(lever.alpha, 0.0f);
    EXPECT_FALSE(lever.ghost);
    EXPECT_LE(range.imageAlpha("leverHint"), 0.0f);
}

TEST(Lever, PullingItEndsTheLevelWithoutAnyCarPart) {
    EndingsRange range;
    range.readyToPullTheLever();
    ASSERT_EQ(range.theCar().end, 0);
    range.play("tap leverButton\nwait 1");

    EXPECT_EQ(range.component<Animator>("leverHandle").currentState(), "pulled");
    EXPECT_TRUE(range.component<AudioSource>("lever").isPlaying());
    EXPECT_TRUE(range.active("chapterEnd")) << "the car's update took the 3 at once";
    EXPECT_EQ(range.theCar().end, 0);

    range.seconds(1.9);
    EXPECT_FALSE(range.component<AudioSource>("carBody").isPlaying());
    EXPECT_EQ(range.component<Animator>("bridge").currentState(), "raised");
    range.seconds(0.2);
    EXPECT_TRUE(range.component<AudioSource>("carBody").isPlaying());
    EXPECT_EQ(range.component<Animator>("carBody").currentState(), "running");
    EXPECT_EQ(range.component<Animator>("bridge").currentState(), "lowering");

    range.seconds(5.5);
    EXPECT_TRUE(range.active("closingScreen"));
    // No part was installed: all of them lie where they were, their crosses shown.
    for (const char* part : {"canistra", "electro", "autokey"})
        EXPECT_TRUE(range.active(part)) << part;
    for (const char* cross : {"carCross1", "carCross2", "carCross3"})
        EXPECT_TRUE(range.imageShown(cross)) << cross;
}

} // namespace
} // namespace hf::testing
