// A field that lists scene objects (["@a", "@b"]): each entry is checked when the scene loads, the
// dump shows the list as written, and a script asks whether any is shown or shows them all.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/object_list.h"
#include "platform/core/scene.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

// A script with nothing but the list field, so the tests exercise loading and the list's own
// methods.
class curtain : public Behaviour {
public:
    FIELDS((ObjectList, screens))
};

struct ObjectListTest : ::testing::Test {
    Engine engine;
    // Registered before any load, under the name that the scene text gives as "type".
    ObjectListTest() { engine.registry().add<curtain>("curtain"); }
    // `screens` is the field's value; empty leaves the field out.
    std::unique_ptr<Scene> load(const std::string& screens, std::vector<std::string>& errors) {
        // The value is pasted in as raw JSON, so a test can pass something that is not a list. The
        // leading comma lets it follow "type".
        const std::string field = screens.empty() ? "" : R"(, "screens": )" + screens;
        // The script's object comes first, so error paths start at /objects/0 and the list refers
        // to objects that appear later in the file. Both of those start inactive.
        const std::string text = R"({"name": "t", "objects": [
            {"id": "c", "scripts": [{"type": "curtain")" +
                                 field + R"(}]},
            {"id": "a", "active": false}, {"id": "b", "active": false}]})";
        return loadSceneFromText(engine, text, "list.json", errors);
    }
};

TEST_F(ObjectListTest, LoadsDumpsAndShowsItsObjects) {
    std::vector<std::string> errors;
    auto scene = load(R"(["@a", "@b"])", errors);
    // The list of errors can be empty here, so it is tested before its first entry is read.
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    const ObjectList& list = scene->find("c")->get<curtain>()->screens;
    EXPECT_EQ(list.dump(), nlohmann::json({"@a", "@b"}));
    EXPECT_FALSE(list.anyShown());
    scene->find("b")->setActive(true);
    // One shown object out of the two is enough.
    EXPECT_TRUE(list.anyShown());
    list.setActive(false);
    EXPECT_FALSE(scene->find("b")->activeSelf());
    list.setActive(true);
    // "a" was inactive from the start and "b" was switched off just above, so this shows that the
    // call reaches both entries.
    EXPECT_TRUE(scene->find("a")->activeSelf() && scene->find("b")->activeSelf());
}

TEST_F(ObjectListTest, AnEmptyOrMissingListHoldsNothing) {
    // "[]" is a list with no entries and "" leaves the key out. Both must load, so the field is
    // not required.
    for (const char* screens : {"[]", ""}) {
        std::vector<std::string> errors;
        auto scene = load(screens, errors);
        ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
        const ObjectList& list = scene->find("c")->get<curtain>()->screens;
        EXPECT_EQ(list.dump(), nlohmann::json::array());
        EXPECT_FALSE(list.anyShown());
    }
}

struct Refusal {
    const char* screens;
    std::string expected; // the whole error line
};

// ObjectListTest is already a test fixture, so WithParamInterface adds the parameter alone.
// TestWithParam would bring in a second Test base.
class ObjectListRefusal : public ObjectListTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ObjectListRefusal, NamesTheFileTheEntryAndWhy) {
    std::vector<std::string> errors;
    EXPECT_FALSE(load(GetParam().screens, errors));
    ASSERT_EQ(errors.size(), 1u) << errors[0];
    EXPECT_EQ(errors[0], GetParam().expected);
}

// A value that is no list is reported at the field, a wrong entry at its index: the missing object
// in the second case is at "/screens/1". An entry has to be a plain "@id", so "@a:Image" is
// refused although object "a" exists.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ObjectListRefusal,
    ::testing::Values(
        Refusal{R"("@a")", "list.json: /objects/0/scripts/0/screens: expected a list of objects "
                           "[\"@id\", ...], got \"@a\""},
        Refusal{R"(["@a", "@nowhere"])",
                "list.json: /objects/0/scripts/0/screens/1: reference to a missing object "
                "\"nowhere\""},
        Refusal{R"(["a"])",
                "list.json: /objects/0/scripts/0/screens/0: expected an object \"@id\", got \"a\""},
        Refusal{R"(["@a:Image"])", "list.json: /objects/0/scripts/0/screens/0: expected an object "
                                   "\"@id\", got \"@a:Image\""},
        Refusal{R"([3])",
                "list.json: /objects/0/scripts/0/screens/0: expected an object \"@id\", got 3"}));

} // namespace
} // namespace hf
