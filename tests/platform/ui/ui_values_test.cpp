/*
 * Checks that widget values stay within their limits however they are set, and that each widget
 * class exposes the expected fields by name. Values come in two ways: through a setter, or written
 * raw by loadFloat(), which then lets onLoaded() correct them. A change made through the slider's
 * setter is reported once, while a correction on loading is silent.
 */
#include "platform/ui/ui_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace hf::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What a scene file does: write the raw reflected value, then call onLoaded.
void loadFloat(Component& c, std::string_view field, float value) {
    // The raw write goes past the setter and its limits. std::get throws if the named field is not
    // a float, and an unknown name writes nothing.
    for (const FieldInfo& f : c.fields())
        if (f.name == field) *std::get<float*>(f.ptr) = value;
    // Has to come after the write, since this is where the component brings the raw value into
    // range.
    c.onLoaded();
}

TEST(UiImage, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float in, out;
    };
    // NaN needs a case of its own because comparisons with it are false, so a plain clamp can let
    // it through; here it must become 0.
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{2.0f, 1.0f}, Case{kNaN, 0.0f}}) {
        SCOPED_TRACE(c.in);
        Image image;
        image.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out);
    }
    UiScene s;
    Image& loaded = s.widget("bar", {0, 0, 10, 10}).add<Image>();
    loadFloat(loaded, "fillAmount", 5.0f);
    EXPECT_FLOAT_EQ(loaded.fillAmount(), 1.0f);
}

TEST(UiSlider, ValueStaysInRange) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float in, out;
    };
    // NaN falls to the minimum, 2. In the range 0.5 to 1.5 the only whole number is 1, so rounding
    // must not end on 0 or 2. Reversed bounds need care because std::clamp is undefined when the
    // lower bound exceeds the upper one.
    const std::vector<Case> cases = {
        {"inside", 0, 10, false, 2.5f, 2.5f},
        {"below", 0, 10, false, -3, 0},
        {"above", 0, 10, false, 12, 10},
        {"not a number", 2, 10, false, kNaN, 2},
        {"whole numbers round", 0, 10, true, 2.6f, 3},
        {"whole numbers stay within odd bounds", 0.5f, 1.5f, true, 1.4f, 1.0f},
        {"bounds given the wrong way round", 1, 0, false, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        Probe& probe = s.probe("probe");
        Slider& slider = s.widget("slider", {0, 0, 10, 10}).add<Slider>();
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.onValueChanged.set(&probe, "changed");
        // The limits and rounding are set beforehand, since this call is the one that applies
        // them.
        slider.setValue(c.in);
        EXPECT_FLOAT_EQ(slider.value(), c.out);
        slider.setValue(c.in);
        // The slider starts at 0, so a result of 0 is no change and is not reported. The second
        // call with the same input must not add a report in any row.
        EXPECT_EQ(probe.changes, c.out == 0.0f ? 0 : 1) << "reported once, only when it changed";
    }
}

TEST(UiSlider, LoadedValueIsBroughtInRangeSilently) {
    UiScene s;
    Probe& probe = s.probe("probe");
    Slider& slider = s.widget("slider", {0, 0, 10, 10}).add<Slider>();
    slider.onValueChanged.set(&probe, "changed");
    loadFloat(slider, "value", 50.0f);
    // The default maximum is 1, so 50 comes down to 1.
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(probe.changes, 0);
}

TEST(UiComponents, SceneFilesKnowEveryWidgetAndItsFieldsByName) {
    struct Case {
        const char* className;
        std::vector<std::string_view> fields;
    };
    // These names are what scene files refer to, so renaming a field in code breaks files already
    // written. The comparison includes the order, so a field added or moved must be added or moved
    // here too.
    const std::vector<Case> cases = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "sizeDelta"}},
        {"Canvas", {"sortingOrder", "referenceResolution"}},
        {"Text", {"text", "color", "fontSize", "alignment", "raycastTarget"}},
        {"Image", {"color", "sprite", "raycastTarget", "fillAmount", "fillMethod"}},
        {"Button", {"onClick", "interactable"}},
        {"PointerEvents", {"onDown", "onUp", "onEnter", "onExit"}},
        {"Slider", {"minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}},
        {"Joystick",
         {"handleRange", "deadZone", "axisOptions", "snapX", "snapY", "handle", "Horizontal",
          "Vertical"}},
        {"TouchField", {"TouchDist", "Pressed"}},
    };
    ClassRegistry registry;
    registerUiComponents(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto component = registry.create(c.className);
        // Stops before the null component of an unregistered class would be used.
        ASSERT_TRUE(component);
        std::vector<std::string_view> names;
        for (const FieldInfo& f : component->fields()) names.push_back(f.name);
        EXPECT_EQ(names, c.fields);
    }
}

} // namespace
} // namespace hf::test
