/*
 * Feeds the animator one faulty controller after another and checks that each gives a single error
 * at the right JSON path. A row of the table becomes one test, named after its description. Each
 * test first loads a good controller, then the faulty one, and checks that the good one is still
 * in force.
 */
#include "anim_fixture.h"

namespace hf::test {
namespace {

// One faulty controller. The text may hold the {STATES shorthand, so it isn't valid JSON until the
// test has expanded it.
struct Malformed {
    const char* what;
    const char* controller;
    const char* path; // where the one error must point
};

// Every case names the parameters below; "mover" has no Image, "bar" has one.
constexpr const char* kParameters =
    R"("parameters": {"startanim": "bool", "animSpeed": "float", "ttrigger": "trigger"})";

// The path points as deep as the fault allows. A key of the wrong length is named whole, as in
// keys/1, while a time that doesn't increase is named by its place in the key, as in keys/2/0. A
// required key that is absent is named where it would stand, as with the bool condition lacking
// "equals". Key lengths count the time: four numbers for a position, five for a colour. A curve
// without a target means the animator's own object, which has no Image.
const Malformed kMalformed[] = {
    {"unknown top key", R"({"states": [{"name": "idle"}], "layers": []})", "/controller/layers"},
    {"no states", R"({})", "/controller"},
    {"empty states", R"({"states": []})", "/controller/states"},
    {"unknown parameter kind", R"({"parameters": {"x": "int"}, "states": [{"name": "a"}]})",
     "/controller/parameters/x"},
    {"unknown state key", R"({"states": [{"name": "a", "lenght": 1}]})",
     "/controller/states/0/lenght"},
    {"duplicate state", R"({"states": [{"name": "a"}, {"name": "a"}]})",
     "/controller/states/1/name"},
    {"clip keys without a length", R"({"states": [{"name": "a", "loop": true}]})",
     "/controller/states/0/loop"},
    {"speed parameter of another kind",
     R"({STATES [{"name": "a", "length": 1, "speedParameter": "startanim"}]})",
     "/controller/states/0/speedParameter"},
    {"unknown property",
     R"({"states": [{"name": "a", "length": 1, "curves": [{"property": "opacity", "keys": [[0, 1]]}]}]})",
     "/controller/states/0/curves/0/property"},
    {"unknown curve key",
     R"({"states": [{"name": "a", "length": 1, "curves": [{"property": "scale", "keys": [[0, 1, 1, 1]], "ease": 1}]}]})",
     "/controller/states/0/curves/0/ease"},
    {"missing target",
     R"({"states": [{"name": "a", "length": 1,
         "curves": [{"target": "@ghost", "property": "position", "keys": [[0, 0, 0, 0]]}]}]})",
     "/controller/states/0/curves/0/target"},
    {"fill on an object without an Image",
     R"({"states": [{"name": "a", "length": 1, "curves": [{"property": "fillAmount", "keys": [[0, 1]]}]}]})",
     "/controller/states/0/curves/0/property"},
    {"position key of the wrong arity",
     R"({"states": [{"name": "a", "length": 1,
         "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0]]}]}]})",
     "/controller/states/0/curves/0/keys/1"},
    {"colour key of the wrong arity",
     R"({"states": [{"name": "a", "length": 1,
         "curves": [{"target": "@bar", "property": "color", "keys": [[0, 1, 1, 1]]}]}]})",
     "/controller/states/0/curves/0/keys/0"},
    {"key times that do not increase",
     R"({"states": [{"name": "a", "length": 1,
         "curves": [{"target": "@bar", "property": "fillAmount", "keys": [[0, 0], [0.5, 1], [0.5, 0]]}]}]})",
     "/controller/states/0/curves/0/keys/2/0"},
    {"event after the clip's end",
     R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "action": "@menuRoot:menu.onEnd"}]}]})",
     "/controller/states/0/events/0/time"},
    {"event naming a missing operation",
     R"({"states": [{"name": "a", "length": 1, "events": [{"time": 1, "action": "@menuRoot:menu.nope"}]}]})",
     "/controller/states/0/events/0/action"},
    {"transition to a missing state",
     R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})",
     "/controller/transitions/0/to"},
    {"transition from a missing state",
     R"({"states": [{"name": "a"}], "transitions": [{"from": "b", "to": "a"}]})",
     "/controller/transitions/0/from"},
    {"exit time a clip that does not loop never reaches",
     R"({"states": [{"name": "a", "length": 1}, {"name": "b"}],
         "transitions": [{"from": "a", "to": "b", "exitTime": 1.5}]})",
     "/controller/transitions/0/exitTime"},
    {"condition on a missing parameter",
     R"({STATES [{"name": "a"}, {"name": "b"}],
         "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "go", "equals": true}]}]})",
     "/controller/transitions/0/conditions/0/parameter"},
    {"bool tested as a float",
     R"({STATES [{"name": "a"}, {"name": "b"}],
         "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "startanim", "greater": 0}]}]})",
     "/controller/transitions/0/conditions/0/greater"},
    {"float tested as a bool",
     R"({STATES [{"name": "a"}, {"name": "b"}],
         "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "animSpeed", "equals": true}]}]})",
     "/controller/transitions/0/conditions/0/equals"},
    {"trigger given a value",
     R"({STATES [{"name": "a"}, {"name": "b"}],
         "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "ttrigger", "equals": true}]}]})",
     "/controller/transitions/0/conditions/0/equals"},
    {"bool without a value",
     R"({STATES [{"name": "a"}, {"name": "b"}],
         "transitions": [{"from": "any", "to": "b", "conditions": [{"parameter": "startanim"}]}]})",
     "/controller/transitions/0/conditions/0/equals"},
};

// Takes the parameter interface alone, because AnimFixture already brings the gtest base class and
// TestWithParam would add a second one.
class ControllerJsonTest : public AnimFixture, public ::testing::WithParamInterface<Malformed> {};

// A load is all or nothing: after an error, both the state and the parameters are those of the
// controller loaded before.
TEST_P(ControllerJsonTest, RejectsWithTheErrorPathAndKeepsTheOldController) {
    loadOk(R"({"parameters": {"kept": "bool"}, "states": [{"name": "before"}]})");
    // The parameters go in right after the opening brace, so {"states": []} becomes {"parameters":
    // {...}, "states": []}. Only the bare {} is left as it is. A row with parameters of its own
    // then has that key twice; the parser keeps the later one, so the row's own parameters are the
    // ones tested.
    std::string text = GetParam().controller;
    // "{STATES" stands for the shared parameters followed by the states key.
    if (auto at = text.find("{STATES"); at != std::string::npos)
        text.replace(at, 7, std::string("{") + kParameters + ", \"states\":");
    else if (text != "{}")
        text.replace(0, 1, std::string("{") + kParameters + ", ");

    std::vector<std::string> errors = load(nlohmann::json::parse(text));
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    // Exactly one, so a fault must not set off further errors. The joined text shows them all when
    // it does.
    ASSERT_EQ(errors.size(), 1u) << all;
    // The colon closes the path. Without it, an error at /controller/states/0 would pass for one
    // expected at /controller/states.
    const std::string expected = std::string(GetParam().path) + ": ";
    EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << errors[0];
    EXPECT_EQ(animator->currentState(), "before");
    EXPECT_TRUE(animator->hasParameter("kept"));
}

INSTANTIATE_TEST_SUITE_P(Malformed,
                         ControllerJsonTest,
                         ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                             // A gtest parameter name may not hold spaces or punctuation, so "no
                             // states" becomes "nostates". Two descriptions that differ only in
                             // such characters would give the same name, which gtest refuses.
                             std::string name;
                             for (char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

} // namespace
} // namespace hf::test
