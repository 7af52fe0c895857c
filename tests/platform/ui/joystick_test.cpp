/*
 * Drives the on-screen joystick with simulated pointers and scripted values, and compares the
 * direction it reports with worked figures. Most tests change settings first, call start(), queue
 * input and run a frame, because the expected values are read after the frame that handles the
 * input. Pointer positions are screen pixels with y down, while the joystick reports y up with a
 * length of at most 1 before snapping. Later tests cover who owns a press, the thumb's movement,
 * the scripted override, and the loading of the axis choice from JSON.
 */
#include "platform/ui/controls_scene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace hf::test {
namespace {

using S = ControlsScene;

// One row of settings with the offset fed in and the direction expected back. The offset may be
// longer than 1, which stands for a finger outside the base.
struct ShapeCase {
    const char* name;
    float deadZone;
    const char* axes;
    bool snapX, snapY;
    Vec2 offset; // from the centre in base radii, y up
    Vec2 expected;
};

// Each case is read from a finger at the offset and from the scripted joystick at the same value:
// both must come out the same.
TEST(Joystick, ReadsTheOffsetInBaseRadiiShapedByItsSettings) {
    // The rows pin the order of the steps. Dropping an axis comes before the dead zone: {0.1, 0.9}
    // kept horizontal has length 0.1, under 0.2, so it reads zero although the full offset is
    // about 0.91 long. The dead zone comes before snapping, so {0.1, 0.1}, length 0.14, stays at
    // zero under 0.3 instead of snapping to {1, 1}. Beyond the rim the offset is divided by its
    // length: {-3, 4} has length 5 and gives {-0.6, 0.8}.
    const std::vector<ShapeCase> cases = {
        {"inside the rim, y up", 0, "Both", false, false, {0.5f, 0.3f}, {0.5f, 0.3f}},
        {"beyond the rim: length 1", 0, "Both", false, false, {-3, 4}, {-0.6f, 0.8f}},
        {"inside the dead zone", 0.2f, "Both", false, false, {0.1f, -0.1f}, {0, 0}},
        {"past the dead zone: not rescaled", 0.2f, "Both", false, false, {0, -0.3f}, {0, -0.3f}},
        {"horizontal only", 0, "Horizontal", false, false, {0.5f, 0.3f}, {0.5f, 0}},
        {"vertical only", 0, "Vertical", false, false, {0.5f, 0.3f}, {0, 0.3f}},
        {"the dead zone sees only the kept axis",
         0.2f,
         "Horizontal",
         false,
         false,
         {0.1f, 0.9f},
         {0, 0}},
        {"snap x, y left alone", 0, "Both", true, false, {0.8f, 0.2f}, {1, 0.2f}},
        {"snap both on a diagonal", 0, "Both", true, true, {-0.5f, -0.5f}, {-1, -1}},
        {"snap both near vertical", 0, "Both", true, true, {0.1f, 0.9f}, {0, 1}},
        {"snap both near horizontal, beyond the rim", 0, "Both", true, true, {-5, 1}, {-1, 0}},
        {"snapping waits for the dead zone", 0.3f, "Both", true, true, {0.1f, 0.1f}, {0, 0}},
        {"snap on a single axis", 0, "Horizontal", true, false, {-0.2f, 0.9f}, {-1, 0}},
    };
    for (const ShapeCase& c : cases) {
        // Both runs share the expected value, so a scripted value has to pass through the same
        // limiting, dead zone and snapping as a finger.
        for (const bool scripted : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (scripted ? ", scripted" : ", finger"));
            // A new scene for each run keeps a held finger or a scripted value from leaking into
            // the next one.
            S s;
            s.joystick.deadZone = c.deadZone;
            // An ASSERT, because a refused name would leave the row running with the wrong axes.
            ASSERT_TRUE(s.joystick.axisOptions.set(c.axes));
            s.joystick.snapX = c.snapX;
            s.joystick.snapY = c.snapY;
            s.start();
            if (scripted) {
                s.engine.input().setScriptedJoystick(c.offset);
            } else {
                // Pressed at the centre, then moved out: the point may lie beyond the base.
                s.finger(1).down(S::kCentre);
                // The press gets a frame of its own, so that it lands on the base before the
                // finger travels out of it.
                s.frame();
                // The y sign flips because the screen counts downwards: with a radius of 100, the
                // offset {0.5, 0.3} becomes 50 pixels right and 30 pixels up, which is -30 in
                // screen y.
                s.finger(1).moveTo(S::kCentre + Vec2(c.offset.x, -c.offset.y) * S::kRadius);
            }
            s.frame();
            // A small tolerance absorbs the rounding of the pixel conversion and of the division
            // by the length.
            EXPECT_NEAR(s.joystick.horizontal(), c.expected.x, 1e-5f);
            EXPECT_NEAR(s.joystick.vertical(), c.expected.y, 1e-5f);
            EXPECT_EQ(s.joystick.direction(), Vec2(s.joystick.horizontal(), s.joystick.vertical()));
        }
    }
}

TEST(Joystick, RadiusIsInScreenPixelsOnAScaledCanvas) {
    S s;
    s.engine.setScreenSize({2560, 1440}); // two pixels per canvas unit: radius 200 px
    s.start();
    // The base is centred at {400, 1040} on this screen. 100 pixels over the 200 pixel radius
    // gives 0.5; a radius left in canvas units would give 1.
    s.finger(1).down({400 + 100, 1040});
    s.frame();
    EXPECT_FLOAT_EQ(s.joystick.horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(s.joystick.vertical(), 0.0f);
}

// The same steps run with the mouse and with a finger, so both kinds of pointer must follow one
// set of rules.
TEST(Joystick, FollowsItsPointerOutsideTheBaseUntilItLifts) {
    for (const bool useMouse : {false, true}) {
        S s;
        const TestPointer p = useMouse ? s.mouse() : s.finger(3);
        SCOPED_TRACE(p.name());
        s.start();
        p.down(S::kCentre + Vec2(50, 0));
        s.frame();
        EXPECT_FLOAT_EQ(s.joystick.horizontal(), 0.5f);
        p.moveTo({1000, 520}); // far right, over the look area
        s.frame();
        EXPECT_FLOAT_EQ(s.joystick.horizontal(), 1.0f);
        // The look area must not pick up a pointer that the joystick already holds, even when it
        // passes over it.
        EXPECT_FALSE(s.field.pressed());
        p.up({1000, 520});
        s.frame();
        EXPECT_EQ(s.joystick.direction(), Vec2(0.0f)) << "released on this frame";
        p.moveTo(S::kCentre + Vec2(0, -50));
        s.frame();
        EXPECT_EQ(s.joystick.direction(), Vec2(0.0f)) << "passing over it is not a press";
    }
}

// Ownership is settled where the press begins. Sliding onto the base later, to a point that would
// read 0.5, must change nothing.
TEST(Joystick, APressThatBeganElsewhereNeverMovesIt) {
    S s;
    s.start();
    s.finger(1).down({500, 520}); // on no widget
    s.frame();
    s.finger(1).moveTo(S::kCentre + Vec2(50, 0));
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0.0f));
}

TEST(Joystick, HidingItWhileHeldLetsGo) {
    S s;
    s.start();
    s.finger(1).down(S::kCentre + Vec2(50, 0));
    s.frame();
    // Deactivating the object has to drop the hold itself, since no release event arrives while
    // the finger stays down.
    s.baseObject.setActive(false);
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0.0f));
    s.baseObject.setActive(true);
    // The finger is still down and now sits at 0.6 of the radius, so a hold that survived the
    // hiding would show up as a nonzero direction.
    s.finger(1).moveTo(S::kCentre + Vec2(60, 0));
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0.0f)) << "the finger must press again";
}

TEST(Joystick, HandleShowsTheThumbWithinHandleRangeAndReturnsOnRelease) {
    S s;
    GameObject& thumb = s.scene->createObject("thumb");
    thumb.transform().setParent(&s.baseObject.transform(), false);
    thumb.add<RectTransform>();
    // A rest position other than zero shows that the thumb's shift is added to where it started,
    // and that release returns it there and not to the origin.
    const Vec3 rest{5, 5, 0};
    thumb.transform().setLocalPosition(rest);
    s.joystick.handle = thumb.get<RectTransform>();
    s.joystick.handleRange = 0.5f;
    // The dead zone is large on purpose: a push of 0.2 reads as zero, yet the thumb must move 0.2
    // * 0.5 * 100 = 10 units.
    s.joystick.deadZone = 0.5f;
    s.start();

    s.finger(1).down(S::kCentre + Vec2(20, 0)); // in the dead zone: the thumb still moves
    s.frame();
    EXPECT_EQ(thumb.transform().localPosition(), rest + Vec3(10, 0, 0));
    // The push of 4 radii is cut to 1, so the shift is 1 * 0.5 * 100 = 50 units, negative because
    // down is negative in local y.
    s.finger(1).moveTo(S::kCentre + Vec2(0, 400)); // far below the base: held at the rim
    s.frame();
    EXPECT_EQ(thumb.transform().localPosition(), rest + Vec3(0, -50, 0));
    s.finger(1).up(S::kCentre);
    s.frame();
    EXPECT_EQ(thumb.transform().localPosition(), rest);
}

TEST(Joystick, ScriptedValueWinsOverFingersUntilTurnedOff) {
    S s;
    s.start();
    Input& input = s.engine.input();
    s.finger(1).down(S::kCentre + Vec2(50, 0));
    input.setScriptedJoystick(Vec2(0, -1));
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0, -1));
    input.setScriptedJoystick(Vec2(0, 0)); // held at rest, still an override
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0.0f));
    // Only an empty optional ends the override. The finger pressed before it is still tracked and
    // needs no new press.
    input.setScriptedJoystick(std::nullopt);
    s.frame();
    EXPECT_FLOAT_EQ(s.joystick.horizontal(), 0.5f) << "the finger still holds it";
}

TEST(Joystick, AxisOptionsFromASceneFileMustBeOneOfTheChoices) {
    struct Case {
        nlohmann::json value;
        bool ok;
    };
    // One valid name, one unknown name and one value that is not a string; the last two must both
    // fail with an error and not throw.
    for (const Case& c : {Case{"Vertical", true}, Case{"Diagonal", false}, Case{3, false}}) {
        SCOPED_TRACE(c.value.dump());
        Joystick j;
        std::vector<std::string> errors;
        // The loader interface asks for a resolver, but an axis choice refers to no object, so one
        // that finds nothing is enough.
        struct : RefResolver {
            GameObject* findObject(std::string_view) const override { return nullptr; }
        } refs;
        EXPECT_EQ(j.axisOptions.load(c.value, refs, "/objects/0/components/2/axisOptions", errors),
                  c.ok);
        if (c.ok) {
            EXPECT_EQ(j.axisOptions.value(), "Vertical");
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // A refused value leaves the default choice in place.
        EXPECT_EQ(j.axisOptions.value(), "Both");
        // An ASSERT, since the next check reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        // The message is the path handed to load(), the choices, and the value as JSON, so a
        // string appears in quotes and the number as a bare 3.
        EXPECT_EQ(errors[0], "/objects/0/components/2/axisOptions: expected one of \"Both\", "
                             "\"Horizontal\", \"Vertical\", got " +
                                 c.value.dump());
    }
}

} // namespace
} // namespace hf::test
