/*
 * Checks how pointer input reaches widgets: which one lies under a point, which one receives
 * clicks, presses and hover, and how a slider keeps its drag. The tests build widgets, call
 * start() to hand the scene to the engine, then queue input and run frames, with probes counting
 * the operations invoked. Raw pointers and references to widgets stay in use after start(), since
 * only the ownership of the scene moves. Hit testing goes by drawing order, while a release or
 * drag belongs to the widget that took the press.
 */
#include "platform/ui/ui_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hf::test {
namespace {

// Spans x 100 to 300 and y 100 to 180, so the inside point below is its exact centre. The canvas
// matches the screen size, which lets one set of numbers serve as both units and pixels.
constexpr Rect kArea{100, 100, 200, 80};
constexpr Vec2 kInside{200, 140};
constexpr Vec2 kOutside{600, 500};

TEST(UiClicks, TapOnAButtonClicksItOnce) {
    UiScene s;
    Probe& probe = s.probe("probe");
    s.button("b", kArea, probe);
    s.start();
    s.tap(kInside);
    EXPECT_EQ(probe.clicks, 1);
    s.tap(kOutside);
    // An extra frame without input would expose a click that is delivered twice.
    s.frame();
    EXPECT_EQ(probe.clicks, 1);
}

TEST(UiClicks, PressAndReleaseMustBothLandOnTheSameButton) {
    UiScene s;
    Probe& a = s.probe("pa");
    Probe& b = s.probe("pb");
    s.button("a", kArea, a);
    s.button("b", {400, 100, 200, 80}, b);
    s.start();

    s.press(kInside); // held across frames still clicks
    s.frame();
    s.release(kInside);
    s.frame();
    EXPECT_EQ(a.clicks, 1);

    s.press(kInside);
    // This point is inside the second button. A release there must click neither: not the first,
    // which was left, nor the second, which was not pressed.
    s.release({500, 140});
    s.frame();
    // The reverse order: the press lands on nothing, so a release over the button is no click.
    s.press(kOutside);
    s.release(kInside);
    s.frame();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);
}

TEST(UiClicks, ALabelInsideAButtonLetsTheButtonTakeTheClick) {
    UiScene s;
    Probe& probe = s.probe("probe");
    Button& b = s.button("b", kArea, probe);
    // Positions are relative to the parent's top-left corner, so the label covers the whole
    // button.
    GameObject& label = s.widget("label", {0, 0, 200, 80}, &b.gameObject());
    // Without this flag the point might hit the button's own image, and the test would not show
    // the click passing from child to parent.
    label.add<Text>().raycastTarget = true;
    s.start();
    // The hit is the label itself; the click then goes up to the button that contains it.
    EXPECT_EQ(s.ui().hitTest(kInside), &label);
    s.tap(kInside);
    EXPECT_EQ(probe.clicks, 1);
}

struct CoverCase {
    const char* name;
    // Builds the button (with `probe`) and whatever else; returns the widget the tap should hit.
    std::function<GameObject*(UiScene&, Probe&)> build;
    // Kept apart from the expected hit, since the probe is attached to the button and not to the
    // panel.
    bool buttonClicks;
};

TEST(UiClicks, OnlyTheTopmostWidgetUnderThePointTakesIt) {
    // A panel over x 50 to 450 and y 50 to 350, which encloses the button. Its image is what makes
    // it a target for pointers.
    auto cover = [](UiScene& s, const char* id, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = s.widget(id, {50, 50, 400, 300}, parent);
        o.add<Image>();
        return o;
    };
    // The builders capture the helper above by reference, so the table must not outlive this
    // function. Creation order matters in them: among siblings, the later one is on top.
    const std::vector<CoverCase> cases = {
        {"a later sibling panel covers the button",
         [&](UiScene& s, Probe& p) {
             s.button("b", kArea, p);
             return &cover(s, "panel");
         },
         false},
        {"an earlier sibling draws beneath",
         [&](UiScene& s, Probe& p) {
             cover(s, "panel");
             return &s.button("b", kArea, p).gameObject();
         },
         true},
        {"an image that takes no pointers does not cover",
         [&](UiScene& s, Probe& p) {
             auto& b = s.button("b", kArea, p);
             // The panel still lies on top of the button, but the hit test must look through it.
             cover(s, "panel").get<Image>()->raycastTarget = false;
             return &b.gameObject();
         },
         true},
        {"a later child of the same parent covers",
         [&](UiScene& s, Probe& p) {
             // The group has no image, so it takes no hits itself. It starts at the screen's
             // corner, which keeps the children's coordinates unchanged.
             GameObject& group = s.widget("group", {0, 0, 1280, 720});
             s.button("b", kArea, p, &group);
             return &cover(s, "panel", &group);
         },
         false},
        {"a canvas sorted higher covers, whatever the scene order",
         [&](UiScene& s, Probe& p) {
             Canvas& top = s.addCanvas("top", 5);
             GameObject& panel = cover(s, "panel", &top.gameObject());
             // Created last, yet it stays beneath, because sorting order 0 against 5 outweighs
             // creation order.
             Canvas& later = s.addCanvas("later", 0);
             s.button("b", kArea, p, &later.gameObject());
             return &panel;
         },
         false},
        {"a canvas sorted lower stays beneath",
         [&](UiScene& s, Probe& p) {
             auto& b = s.button("b", kArea, p);
             // Again created last, but -1 puts it under the canvas that holds the button.
             Canvas& low = s.addCanvas("low", -1);
             cover(s, "panel", &low.gameObject());
             return &b.gameObject();
         },
         true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        Probe& probe = s.probe("probe");
        GameObject* expected = c.build(s, probe);
        s.start();
        // Asked before the first frame has run, so the hit test works from the current scene and
        // not from a stored result.
        EXPECT_EQ(s.ui().hitTest(kInside), expected);
        s.tap(kInside);
        EXPECT_EQ(probe.clicks, c.buttonClicks ? 1 : 0);
    }
}

// One way of taking the top button out of use. It changes the widgets before the scene starts.
struct HiddenCase {
    const char* name;
    std::function<void(Button& top, Canvas& topCanvas, GameObject& topPanel)> hide;
    // Set when the object and its image remain active: the button ignores the tap but still blocks
    // it. When the object, a parent or the canvas is off, the tap falls through.
    bool stillCovers; // the top button keeps the tap from the button beneath
};

TEST(UiClicks, HiddenOrDisabledButtonsGetNothing) {
    const std::vector<HiddenCase> cases = {
        {"inactive object",
         [](Button& b, Canvas&, GameObject&) { b.gameObject().setActive(false); }, false},
        {"inactive parent", [](Button&, Canvas&, GameObject& panel) { panel.setActive(false); },
         false},
        {"disabled canvas", [](Button&, Canvas& c, GameObject&) { c.setEnabled(false); }, false},
        {"not interactable", [](Button& b, Canvas&, GameObject&) { b.interactable = false; }, true},
        {"button component disabled, its image still there",
         [](Button& b, Canvas&, GameObject&) { b.setEnabled(false); }, true},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        Probe& beneath = s.probe("beneath");
        Probe& onTop = s.probe("onTop");
        s.button("under", kArea, beneath);
        Canvas& topCanvas = s.addCanvas("topCanvas", 1);
        // A plain container over the whole screen. Having no image, it cannot take the tap in
        // place of the buttons.
        GameObject& panel = s.widget("panel", {0, 0, 1280, 720}, &topCanvas.gameObject());
        Button& top = s.button("top", kArea, onTop, &panel);
        c.hide(top, topCanvas, panel);
        s.start();
        s.tap(kInside);
        EXPECT_EQ(onTop.clicks, 0);
        EXPECT_EQ(beneath.clicks, c.stillCovers ? 0 : 1);
        // A tap point exists whenever the widget can be hit on the screen, even if the button
        // would then ignore the tap. Callers must not read it as proof that the button works.
        EXPECT_EQ(UiSystem::tapPoint(top.gameObject()).has_value(), c.stillCovers);
    }
}

// A widget that has only pointer events and no image, each event wired to its own counter. Each
// test calls start() itself, so it can still add widgets first.
class UiPointerEvents : public ::testing::Test {
protected:
    UiPointerEvents() {
        GameObject& o = s.widget("w", kArea);
        auto& events = o.add<PointerEvents>();
        events.onDown.set(&probe, "down");
        events.onUp.set(&probe, "up");
        events.onEnter.set(&probe, "enter");
        events.onExit.set(&probe, "leave");
    }

    UiScene s;
    // Must stay below the scene in this class: members are initialised in the order they are
    // declared, and the probe is created through the scene.
    Probe& probe = s.probe("probe");
};

TEST_F(UiPointerEvents, EnterOnceOnArrivingAndLeaveOnceOnGoing) {
    s.start();
    s.moveTo(kInside);
    // Moves to {220, 150}, still inside, so no second enter may follow.
    s.moveTo(kInside + Vec2(20, 10));
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 0);
    s.moveTo(kOutside);
    s.frame();
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 1);
}

TEST_F(UiPointerEvents, MovingOntoACoveringWidgetLeavesTheOneBeneath) {
    // Overlaps the right part of the widget, from x 250 to 300, and is on top as the later
    // sibling.
    s.widget("cover", {250, 100, 200, 80}).add<Image>();
    s.start();
    s.moveTo(kInside);
    // Inside both rectangles: the pointer has not left the lower widget's area, but the hover
    // passes to the one on top.
    s.moveTo({260, 140});
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 1);
}

TEST_F(UiPointerEvents, ReleaseGoesToTheWidgetThatTookThePressWhereverItEnds) {
    s.start();
    s.press(kInside);
    s.frame();
    EXPECT_EQ(probe.downs, 1);
    // The release is delivered although the pointer is now over nothing, so a widget that saw a
    // down also gets its up.
    s.release(kOutside);
    s.frame();
    EXPECT_EQ(probe.ups, 1);
    s.press(kOutside);
    // With no press on the widget, a release over it is not reported.
    s.release(kInside);
    s.frame();
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 1);
}

class UiSliderDrag : public ::testing::Test {
protected:
    // Spans x 100 to 300, so the value is (x - 100) / 200 of the range; the height of the pointer
    // plays no part once the drag has begun.
    static constexpr Rect kTrack{100, 300, 200, 20};
    static constexpr float kY = 310;

    UiSliderDrag() {
        // With the minimum at 0, each 20 pixels along the track are worth 1.
        slider.maxValue = 10;
        slider.onValueChanged.set(&probe, "changed");
    }

    UiScene s;
    Probe& probe = s.probe("probe");
    Slider& slider = s.widget("slider", kTrack).add<Slider>();
};

TEST_F(UiSliderDrag, PressSetsTheValueAndDraggingFollowsEvenPastTheEnds) {
    s.start();
    s.press({150, kY});
    s.frame();
    // (150 - 100) / 200 * 10 = 2.5: the press alone sets the value, with no movement needed.
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    s.moveTo({250, 600}); // off the track vertically: the drag goes on
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    s.moveTo({900, kY});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    s.frame(); // held still: no change to report
    // One report each for 2.5, 7.5 and 10; the frame in which the value stayed the same adds none.
    EXPECT_EQ(probe.changes, 3);
    s.release({900, kY});
    s.frame();
    // The left end would read 0 if the slider were still held.
    s.moveTo({100, kY});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    s.moveTo({-50, kY});
    EXPECT_EQ(probe.changes, 3);
}

TEST_F(UiSliderDrag, WholeNumbersRoundAndAPressElsewhereDragsNothing) {
    slider.wholeNumbers = true;
    s.start();
    // (156 - 100) / 200 * 10 = 2.8, which rounds to 3.
    s.press({156, kY});
    s.frame();
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    s.release({156, kY});
    s.press(kOutside);
    s.frame();
    // On the track with the pointer down, but the press began elsewhere; a drag would have taken
    // the value to about 9.5 before rounding.
    s.moveTo({290, kY});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

// Each touch id keeps its own press target, so a second finger's tap neither ends nor moves the
// first finger's drag.
TEST(UiTouches, OneFingerHoldsASliderWhileAnotherTapsAButton) {
    UiScene s;
    Probe& probe = s.probe("probe");
    GameObject& track = s.widget("slider", {100, 300, 200, 20});
    auto& slider = track.add<Slider>();
    s.button("b", kArea, probe);
    s.start();
    Input& input = s.engine.input();

    input.touchEvent(1, {150, 310}, TouchPhase::Began);
    s.frame();
    // The slider's default range is 0 to 1, so 50 of 200 pixels reads 0.25.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    input.touchEvent(2, kInside, TouchPhase::Began);
    // Both events arrive before the frame, so a quick tap must not be lost between two frames.
    input.touchEvent(2, kInside, TouchPhase::Ended);
    s.frame();
    s.frame();
    EXPECT_EQ(probe.clicks, 1);

    // The first finger resumes after the tap without pressing again: 150 of 200 pixels is 0.75.
    input.touchEvent(1, {250, 310}, TouchPhase::Moved);
    s.frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_EQ(probe.clicks, 1);
}

} // namespace
} // namespace hf::test
