/*
 * Checks how anchors, pivot, size and position turn into a rectangle in screen pixels, across
 * nested parents and different screen sizes. Layout values are in canvas units with y up, and the
 * results are pixels from the top-left corner with y down. The layout tests build a small tree
 * through place() and read screenRect() directly, without starting the scene or running a frame.
 * The last test starts the scene, because it sends a real tap to the point the layout yields.
 */
#include "platform/ui/ui_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hf::test {
namespace {

// The defaults describe a widget of no size whose pivot sits at the centre of its parent, so a
// case names only what differs.
struct Layout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    // Added to the span between the anchors: with equal anchors it is the size itself, and with
    // stretched ones a negative value leaves margins.
    Vec2 sizeDelta{0.0f};
    // The offset of the pivot from the anchors, not from the parent's origin.
    Vec2 position{0.0f};
};

// Adds a child with the given layout. The scene owns the object; the returned reference lets it
// serve as the parent of the next one.
GameObject& place(Scene& scene, const std::string& id, GameObject& parent, const Layout& l) {
    GameObject& o = scene.createObject(id);
    o.transform().setParent(&parent.transform(), false);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.sizeDelta = l.sizeDelta;
    // The position lives in the transform, while the other four values live in the RectTransform,
    // so both have to be filled in.
    o.transform().setLocalPosition({l.position.x, l.position.y, 0.0f});
    return o;
}

// Compares each side on its own within a thousandth of a pixel, so a failure names the side that
// is off and scaling errors in the last digits do not count.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct RectCase {
    const char* name;
    glm::ivec2 screen;
    std::optional<Layout> parent; // under the canvas directly when empty
    Layout layout;
    Rect expected; // screen pixels, top-left origin, y down
};

TEST(RectTransformLayout, ScreenRectFollowsAnchorsPivotAndCanvasScale) {
    // On a 1280x720 screen this spans x 100 to 500 and, measured from the bottom, 50 to 250, which
    // is 470 to 670 from the top. The cases inside the panel build on these edges.
    const Layout panel{.anchorMin = {0, 0},
                       .anchorMax = {0, 0},
                       .pivot = {0, 0},
                       .sizeDelta = {400, 200},
                       .position = {100, 50}};
    // Its top edge is 20 + 100 = 120 above the bottom, so y is 720 - 120 = 600. At 1080 pixels
    // high the scale is 1.5 and the rectangle becomes {15, 900, 300, 150}.
    const Layout bottomLeft{.anchorMin = {0, 0},
                            .anchorMax = {0, 0},
                            .pivot = {0, 0},
                            .sizeDelta = {200, 100},
                            .position = {10, 20}};
    // With the pivot at its own top-right corner, negative offsets move it inwards: x is 1280 - 10
    // - 100 = 1170 and y is 10.
    const Layout topRight{.anchorMin = {1, 1},
                          .anchorMax = {1, 1},
                          .pivot = {1, 1},
                          .sizeDelta = {100, 50},
                          .position = {-10, -10}};
    // The last case shows that the scale follows the height: 1080 / 720 = 1.5, not 2560 / 1280 =
    // 2. The canvas grows wider instead, and the widget keeps to the right edge at 2560 - 15 - 150
    // = 2395. With margins of -40 and -20, the stretched widget measures 1240 by 700 and is
    // centred, so it starts at {20, 10}.
    const std::vector<RectCase> cases = {
        {"centred by default", {1280, 720}, {}, {.sizeDelta = {200, 100}}, {540, 310, 200, 100}},
        {"bottom-left corner, y flipped", {1280, 720}, {}, bottomLeft, {10, 600, 200, 100}},
        {"top-right corner", {1280, 720}, {}, topRight, {1170, 10, 100, 50}},
        {"pivot at the top-left corner",
         {1280, 720},
         {},
         {.pivot = {0, 1}, .sizeDelta = {100, 40}},
         {640, 360, 100, 40}},
        {"offset from the centre",
         {1280, 720},
         {},
         {.sizeDelta = {100, 40}, .position = {30, 50}},
         {620, 290, 100, 40}},
        {"stretched with margins",
         {1280, 720},
         {},
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}},
         {20, 10, 1240, 700}},
        {"bar stretched along the bottom",
         {1280, 720},
         {},
         {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 80}},
         {0, 640, 1280, 80}},
        {"stretched inside a panel",
         {1280, 720},
         panel,
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}},
         {110, 480, 380, 180}},
        {"top-right of a panel",
         {1280, 720},
         panel,
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {50, 50}},
         {450, 470, 50, 50}},
        {"scaled up to a 1080p screen", {1920, 1080}, {}, bottomLeft, {15, 900, 300, 150}},
        {"wider screen keeps the height, right edge follows",
         {2560, 1080},
         {},
         topRight,
         {2395, 15, 150, 75}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        s.engine.setScreenSize(c.screen);
        // The outermost canvas spans the screen whatever its own RectTransform says.
        s.canvasObject->get<RectTransform>()->sizeDelta = {10, 10};
        GameObject* parent = s.canvasObject;
        // The optional panel goes between the canvas and the widget, so the widget's anchors refer
        // to the panel's rectangle.
        if (c.parent) parent = &place(*s.scene, "panel", *parent, *c.parent);
        GameObject& o = place(*s.scene, "widget", *parent, c.layout);
        const auto& rt = *o.get<RectTransform>();
        expectRect(rt.screenRect(), c.expected);
        // The centre is checked apart from the rectangle because it has its own accessor.
        EXPECT_NEAR(rt.screenCenter().x, c.expected.center().x, 1e-3f);
        EXPECT_NEAR(rt.screenCenter().y, c.expected.center().y, 1e-3f);
    }
}

TEST(RectTransformLayout, ObjectsWithoutRectTransformDoNotShiftTheLayout) {
    UiScene s;
    GameObject& group = s.scene->createObject("group");
    group.transform().setParent(&s.canvasObject->transform(), false);
    // A shift that would be plain to see if it counted: the result must equal that of the same
    // layout placed directly under the canvas.
    group.transform().setLocalPosition({300, 300, 0});
    GameObject& o = place(*s.scene, "widget", group,
                          {.anchorMin = {0, 0},
                           .anchorMax = {0, 0},
                           .pivot = {0, 0},
                           .sizeDelta = {200, 100},
                           .position = {10, 20}});
    expectRect(o.get<RectTransform>()->screenRect(), {10, 600, 200, 100});
}

TEST(RectTransformLayout, TapPointIsTheCentreAndClicksOnAnyScreenSize) {
    UiScene s;
    s.engine.setScreenSize({1920, 1080});
    Probe& probe = s.probe("probe");
    Button& b = s.button("b", {100, 100, 200, 80}, probe);
    s.start();
    // The button's centre is {200, 140} in canvas units, and the scale of 1.5 turns it into pixels
    // {300, 210}. The result is optional because a widget that cannot be reached has no point to
    // tap.
    const std::optional<Vec2> point = UiSystem::tapPoint(b.gameObject());
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 300.0f, 1e-3f);
    EXPECT_NEAR(point->y, 210.0f, 1e-3f);
    // Feeding the point back as input shows that layout and hit testing agree on the scale.
    s.tap(*point);
    EXPECT_EQ(probe.clicks, 1);
}

} // namespace
} // namespace hf::test
