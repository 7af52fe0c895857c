// The joystick and the look area together: several pointers at once, widgets over them, and the
// moment their values become current.
#include "platform/ui/controls_scene.h"

#include <gtest/gtest.h>

#include <utility>

namespace hf::test {
namespace {

using S = ControlsScene;

TEST(Controls, TwoPointersEachDriveTheirOwnControl) {
    // Finger and finger, finger and mouse, mouse and finger.
    for (const auto& [stickId, lookId] : {std::pair{1, 2}, std::pair{1, -1}, std::pair{-1, 1}}) {
        // A fresh scene for each pairing, so no press or held control carries over from the last
        // one.
        S s;
        const TestPointer stick = stickId < 0 ? s.mouse() : s.finger(stickId);
        const TestPointer look = lookId < 0 ? s.mouse() : s.finger(lookId);
        SCOPED_TRACE(stick.name() + " on the stick, " + look.name() + " on the look area");
        s.start();
        // Screen y grows downwards but the stick's vertical axis points up: 50 px above the
        // centre, over a radius of 100, reads +0.5.
        stick.down(S::kCentre + Vec2(0, -50));
        look.down(S::kLookPoint);
        s.frame();
        EXPECT_FLOAT_EQ(s.joystick.vertical(), 0.5f);
        EXPECT_TRUE(s.field.pressed());

        stick.moveTo(S::kCentre + Vec2(50, 0));
        look.moveTo(S::kLookPoint + Vec2(-6, 0));
        s.frame();
        EXPECT_EQ(s.joystick.direction(), Vec2(0.5f, 0.0f));
        EXPECT_EQ(s.field.touchDist(), Vec2(-6, 0));

        // Each crosses onto the other's control: neither changes hands.
        stick.moveTo({1000, 520});
        // The look area reports movement since the last frame, with y up: from (894, 300) to (200,
        // 520) is -694 across and 220 down, hence -220. The stick is 800 px from its centre, so
        // its value is held at 1.
        look.moveTo(S::kCentre);
        s.frame();
        EXPECT_EQ(s.joystick.direction(), Vec2(1.0f, 0.0f));
        EXPECT_EQ(s.field.touchDist(), Vec2(-694, -220));

        stick.up({1000, 520});
        s.frame();
        EXPECT_EQ(s.joystick.direction(), Vec2(0.0f));
        EXPECT_TRUE(s.field.pressed()) << "the other pointer still looks";
    }
}

TEST(Controls, ASecondPointerCannotTakeAHeldControl) {
    S s;
    s.start();
    s.finger(1).down(S::kCentre + Vec2(50, 0));
    s.frame();
    s.finger(2).down(S::kCentre + Vec2(-50, 0));
    s.frame();
    // Finger 1 lets go while finger 2 is still down, which frees the stick. Had finger 2 been
    // adopted then, its next move would read -0.6.
    s.finger(1).up(S::kCentre);
    s.frame();
    s.finger(2).moveTo(S::kCentre + Vec2(-60, 0));
    s.frame();
    EXPECT_EQ(s.joystick.direction(), Vec2(0.0f)) << "finger 2's press was never taken";
}

TEST(Controls, TheTopmostWidgetTakesThePress) {
    S s;
    Probe& probe = s.probe("probe");
    s.button("fire", {1000, 500, 100, 100}, probe);                 // over the look area
    GameObject& over = s.widget("overStick", {600, 100, 200, 200}); // over the look area's edge
    // This base spans x 600 to 800, so its centre is (700, 200) and a press at x = 750 reads 50 /
    // 100 = 0.5.
    Joystick& top = over.add<Joystick>();
    s.start();

    s.finger(1).down({1050, 550});
    s.frame();
    // Press and release go into separate frames, and the release also frees finger 1 for the
    // second press below.
    s.finger(1).up({1050, 550});
    s.frame();
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_FALSE(s.field.pressed());

    s.finger(1).down({750, 200}); // where the second stick lies on the look area
    s.frame();
    EXPECT_FLOAT_EQ(top.horizontal(), 0.5f);
    EXPECT_FALSE(s.field.pressed());
}

// Records what another behaviour sees during its own update, which reading the controls after the
// frame could not show. Both references must be set before the first frame, since `update` follows
// them unchecked.
class ControlsReader final : public Behaviour {
public:
    Ref<Joystick> stick;
    Ref<TouchField> look;
    Vec2 seenStick{0.0f}, seenLook{0.0f};

protected:
    void update() override {
        seenStick = stick->direction();
        seenLook = look->touchDist();
    }
};

TEST(Controls, ValuesAreCurrentInTheSameFramesUpdate) {
    S s;
    auto& reader = s.scene->createObject("reader").add<ControlsReader>();
    reader.stick = &s.joystick;
    reader.look = &s.field;
    s.start();
    s.finger(1).down(S::kCentre + Vec2(0, 50));
    // The scripted drag moves the look area with no pointer on it, while finger 1 holds the stick.
    s.engine.input().addScriptedDrag({2, 0});
    // Only one frame runs, so values that became current after the reader's update would still be
    // seen as zero.
    s.frame();
    EXPECT_EQ(reader.seenStick, Vec2(0, -0.5f));
    EXPECT_EQ(reader.seenLook, Vec2(2, 0));
}

TEST(Controls, TheStateDumpShowsTheirCurrentValuesReadOnly) {
    struct Case {
        Component& control;
        std::vector<std::string_view> values;
    };
    S s;
    for (const Case& c :
         {Case{s.joystick, {"Horizontal", "Vertical"}}, Case{s.field, {"TouchDist", "Pressed"}}}) {
        std::vector<std::string_view> readOnly;
        for (const FieldInfo& f : c.control.fields())
            if (f.readOnly) readOnly.push_back(f.name);
        // Compares whole lists, so the order of the fields counts and an additional read-only
        // field fails too; writable fields are ignored.
        EXPECT_EQ(readOnly, c.values);
    }
}

} // namespace
} // namespace hf::test
