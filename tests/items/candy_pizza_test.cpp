// The candy pickup and the pizza craving notice, brought to the view on the items range.
#include "items_range.h"

#include "items/pizza.h"
#include "items/take_script.h"
#include "player/fps_controller.h"

namespace hf::testing {
namespace {

// Moves a static zone onto the view (or away again); the probe enters on the next physics step.
void moveZone(ItemsRange& range, const std::string& id, bool ontoView) {
    const Vec3 view = range.transformOf("camera").position();
    range.transformOf(id).setPosition(ontoView ? view + Vec3(0, -1.0f, 0) : view + Vec3(0, 0, 30));
}

TEST(Candy, OfferedAtTheProbeTakenByItsButtonAndGoneAfterAWhile) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 3"); // an item in the hand changes nothing for the candy
    moveZone(range, "candy", true);
    range.frames(3);
    EXPECT_TRUE(range.object("candyTake").activeSelf());
    EXPECT_TRUE(range.imageShown("candyPrompt"));

    range.play("tap candyTake\nwait 1");
    EXPECT_FLOAT_EQ(range.script<FPScontroller>("player").mapActiv, 1.0f);
    EXPECT_FALSE(range.imageShown("candyPrompt"));
    EXPECT_TRUE(range.object("candyTake").activeSelf()); // only leaving hides the button
    range.frames(static_cast<int>(0.6 / kFrame));
    EXPECT_TRUE(range.object("candy").activeSelf());
    range.frames(static_cast<int>(0.2 / kFrame));
    EXPECT_FALSE(range.object("candy").activeSelf());
    EXPECT_TRUE(range.script<podborKey>("key").takeDrop);
}

TEST(Candy, LeavingHidesTheButtonAndThePrompt) {
    ItemsRange range;
    moveZone(range, "candy", true);
    range.frames(3);
    moveZone(range, "candy", false);
    range.frames(3);
    EXPECT_FALSE(range.object("candyTake").activeSelf());
    EXPECT_FALSE(range.imageShown("candyPrompt"));
}

TEST(Pizza, FullWhileInsideFadesOverASecondAndStopsAtTheFirstValueAtOrBelowZero) {
    ItemsRange range;
    auto& notice = range.script<pizza>("pizzaZone");
    Text& text = *range.object("pizzaText").get<Text>();
    range.frames(3);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f); // never written before the first entry
    moveZone(range, "pizzaZone", true);
    range.frames(3);
    EXPECT_FLOAT_EQ(notice.alpha, 1.0f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);

    moveZone(range, "pizzaZone", false);
    range.frames(3);
    EXPECT_TRUE(notice.ghost);
    const float fading = notice.alpha;
    range.engine().time().timeScale = 0.0f; // paused: the fade stands still
    range.frames(10);
    EXPECT_FLOAT_EQ(notice.alpha, fading);
    range.engine().time().timeScale = 1.0f;
    range.frames(80);
    EXPECT_FALSE(notice.ghost);
    EXPECT_LE(notice.alpha, 0.0f);
    EXPECT_GT(notice.alpha, -kFrame - 1e-4);
    EXPECT_FLOAT_EQ(text.color.a, notice.alpha);
}

} // namespace
} // namespace hf::testing
