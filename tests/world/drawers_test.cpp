// The chest's drawers: their buttons, their travel and the items that ride in them.
#include "use_spots_range.h"

#include "world/comod.h"

namespace hf::testing {
namespace {

TEST(Drawer, OffersOneButtonAtRestAndHidesBothAfterATap) {
    UseSpotsRange range;
    range.frames(5);
    EXPECT_FALSE(range.imageShown("open0")); // the probe is not at the chest yet
    EXPECT_FALSE(range.imageShown("close0"));

    range.walkTo(5.0f);
    EXPECT_TRUE(range.imageShown("open0"));
    EXPECT_FALSE(range.imageShown("close0"));

    auto& drawer = range.script<comod>("drawer0");
    // The tap's own frame leaves the buttons as they are; the slide it starts then clears openbool.
    range.play("tap open0\nwait 2");
    EXPECT_EQ(drawer.open, 1);
    EXPECT_FALSE(range.imageShown("open0"));
    EXPECT_FALSE(range.imageShown("close0"));
    range.frames(30);
    EXPECT_EQ(drawer.open, 3);
    // Still inside, but nothing is offered until the probe leaves and comes back.
    EXPECT_FALSE(range.imageShown("open0"));
    EXPECT_FALSE(range.imageShown("close0"));

    range.walkTo(0.5f);
    EXPECT_FALSE(range.imageShown("close0"));
    range.walkTo(5.0f);
    EXPECT_TRUE(range.imageShown("close0"));
    EXPECT_FALSE(range.imageShown("open0"));

    range.play("tap close0\nwait 30");
    EXPECT_EQ(drawer.open, 0);
    EXPECT_FALSE(range.imageShown("open0"));
}

TEST(Drawer, SlidesAlongItsLocalZAndBackAtEveryFrameOfTheMove) {
    UseSpotsRange range;
    range.walkTo(5.0f);
    Transform& drawer = range.transformOf("drawer1");
    EXPECT_EQ(drawer.parent(), &range.transformOf("chest"));
    const glm::vec3 closed = drawer.localPosition();
    const glm::vec3 closedWorld = drawer.position();

    range.play("tap open1\nwait 40");
    const glm::vec3 opened = drawer.localPosition();
    const float travel = closed.z - opened.z;
    EXPECT_GE(travel, 0.45f - 1e-4f);
    EXPECT_LE(travel, 0.5f + 1e-4f);
    EXPECT_FLOAT_EQ(opened.x, closed.x);
    EXPECT_FLOAT_EQ(opened.y, closed.y);
    // The chest turns the drawer's -z towards the path, which runs along its left.
    EXPECT_NEAR(glm::dot(drawer.position() - closedWorld, UseSpotsRange::right()), -travel, 1e-4f);

    range.walkTo(0.5f);
    range.walkTo(5.0f);
    range.play("tap close1\nwait 40");
    EXPECT_EQ(range.script<comod>("drawer1").open, 0);
    const float back = drawer.localPosition().z - opened.z;
    EXPECT_GE(back, 0.45f - 1e-4f);
    EXPECT_LE(back, 0.5f + 1e-4f);
    EXPECT_NEAR(drawer.localPosition().z, closed.z, 1.0f / 40);
}

TEST(Drawer, StandsStillWhileTimeStandsStillAndThenCompletes) {
    UseSpotsRange range;
    range.walkTo(5.0f);
    const glm::vec3 closed = range.transformOf("drawer0").localPosition();
    range.engine().time().timeScale = 0;
    range.play("tap open0\nwait 30");
    auto& drawer = range.script<comod>("drawer0");
    EXPECT_EQ(drawer.open, 1);
    EXPECT_FLOAT_EQ(range.transformOf("drawer0").localPosition().z, closed.z);
    range.engine().time().timeScale = 1;
    range.frames(30);
    EXPECT_EQ(drawer.open, 3);
    EXPECT_GE(closed.z - range.transformOf("drawer0").localPosition().z, 0.45f - 1e-4f);
}

TEST(Drawer, ItsItemRidesAlongUntilTaken) {
    UseSpotsRange range;
    range.walkTo(5.0f);
    const glm::vec3 before = range.transformOf("secator").position();
    range.play("tap open1\nwait 40");
    // The item keeps its place in the drawer, which slid out towards the path.
    const glm::vec3 moved = range.transformOf("secator").position() - before;
    const float out = -glm::dot(moved, UseSpotsRange::right());
    EXPECT_GE(out, 0.45f - 1e-4f);
    EXPECT_NEAR(glm::length(moved), out, 1e-4f);

    range.lookAt("secator");
    range.play("tap secatorTake\nwait 2");
    EXPECT_TRUE(range.script<podborSecator>("secator").takeDrop);
    EXPECT_EQ(range.transformOf("secator").parent(), &range.transformOf("carry"));

    // Taken out, it no longer follows the drawer.
    range.walkTo(0.5f);
    range.walkTo(5.0f);
    const glm::vec3 inHand = range.transformOf("secator").localPosition();
    range.play("tap close1\nwait 40");
    EXPECT_EQ(range.script<comod>("drawer1").open, 0);
    EXPECT_NEAR(glm::distance(range.transformOf("secator").localPosition(), inHand), 0.0f, 0.01f);
}

} // namespace
} // namespace hf::testing

namespace hf::testing {
namespace {

// The secateurs' and the shovel's take buttons share a place on screen. Both are put up at the
// open drawer; only the one whose item lies nearer the view's centre shows, and a tap there takes
// that item.
TEST(Drawer, OfTwoTakeButtonsInOnePlaceTheOneInViewShows) {
    UseSpotsRange range;
    range.walkTo(5.0f);
    range.play("tap open1\nwait 40");
    const auto shown = [&](const std::string& id) { return range.object(id).activeSelf(); };
    ASSERT_TRUE(range.imageShown("secatorTake"));
    ASSERT_TRUE(range.imageShown("lopataTake"));

    range.lookAt("lopata");
    EXPECT_TRUE(shown("lopataTake"));
    EXPECT_FALSE(shown("secatorTake"));
    range.lookAt("secator");
    EXPECT_TRUE(shown("secatorTake"));
    EXPECT_FALSE(shown("lopataTake"));

    range.play("tap secatorTake\nwait 2");
    EXPECT_TRUE(range.script<podborSecator>("secator").takeDrop);
    EXPECT_FALSE(range.script<podborLopata>("lopata").takeDrop);
}

} // namespace
} // namespace hf::testing
