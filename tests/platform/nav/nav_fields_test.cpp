// Agent and mesh settings that no creature could walk by are refused when the scene loads, with the
// file and the JSON path of the value.
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace hf {
namespace {

// Breaks one value of a good scene at a time and checks the exact error the loader gives for it. A
// case names an object, a component and a field; the test finds both positions in the parsed JSON,
// overwrites the field, and loads the document from text, so the file on disk is left alone. The
// positions found also make up the path expected in the error.
constexpr const char* kScene = "nav_range.json";

struct BadValue {
    const char* object;
    const char* component;
    const char* field;
    double value;
    const char* expected; // the error after the component's path
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.component << "." << c.field; }

class NavFields : public ::testing::TestWithParam<BadValue> {
protected:
    Engine engine;
    // The component types must be registered before the load, or the scene's components would be
    // unknown to the engine.
    NavFields() { registerEverything(engine); }
};

TEST_P(NavFields, AreRefusedWithTheJsonPath) {
    const BadValue& c = GetParam();
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/" + kScene));
    nlohmann::json& objects = doc["objects"];
    // The index is looked up rather than written into the cases, so objects can be added to the
    // scene or reordered without touching them.
    std::size_t index = 0;
    while (index < objects.size() && objects[index]["id"] != c.object) ++index;
    // Must come before the index is used: on a JSON array that is not const, operator[] past the
    // end adds null entries instead of failing.
    ASSERT_LT(index, objects.size()) << c.object;
    auto& components = objects[index]["components"];
    std::size_t slot = 0;
    while (slot < components.size() && components[slot]["type"] != c.component) ++slot;
    ASSERT_LT(slot, components.size()) << c.component;
    // The value is a double, so -1 goes into the text as -1.0, while the expected message shows it
    // as -1.
    components[slot][c.field] = c.value;

    std::vector<std::string> errors;
    EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), kScene, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared. For the cellSize case the whole text is "nav_range.json:
    // /objects/2/components/0/cellSize: expected a number from 0.05 to 2, got 0.001".
    EXPECT_EQ(errors[0], std::string(kScene) + ": /objects/" + std::to_string(index) +
                             "/components/" + std::to_string(slot) + "/" + c.field + ": " +
                             c.expected);
}

// The zeros for speed, acceleration and agentHeight show that their lower bound is itself refused,
// whereas angularSpeed and stoppingDistance may be 0 and so are tried with negative values.
INSTANTIATE_TEST_SUITE_P(
    Range,
    NavFields,
    ::testing::Values(BadValue{"walker", "NavAgent", "speed", -1,
                               "expected a number above 0 and at most 100, got -1"},
                      BadValue{"walker", "NavAgent", "speed", 0,
                               "expected a number above 0 and at most 100, got 0"},
                      BadValue{"walker", "NavAgent", "acceleration", 5000,
                               "expected a number above 0 and at most 1000, got 5000"},
                      BadValue{"walker", "NavAgent", "acceleration", 0,
                               "expected a number above 0 and at most 1000, got 0"},
                      BadValue{"walker", "NavAgent", "angularSpeed", -90,
                               "expected a number from 0 to 3600, got -90"},
                      BadValue{"walker", "NavAgent", "stoppingDistance", -0.5,
                               "expected a number from 0 to 100000, got -0.5"},
                      BadValue{"navSettings", "NavMeshSettings", "agentHeight", 0,
                               "expected a number above 0 and at most 20, got 0"},
                      BadValue{"navSettings", "NavMeshSettings", "agentSlope", 90,
                               "expected a number from 0 to 89, got 90"},
                      BadValue{"navSettings", "NavMeshSettings", "cellSize", 0.001,
                               "expected a number from 0.05 to 2, got 0.001"}));

} // namespace
} // namespace hf
