// A scene that gives a world or endings script a number outside what it can mean (a negative
// rate, an opacity past 1, a drawer state that does not exist) is refused at load with the file,
// the JSON path and the range; the bounds themselves load.
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace hf {
namespace {

struct OutOfRange {
    const char* scene;
    const char* script; // the first script of this type in the scene is changed
    const char* field;
    nlohmann::json value; // a whole number for an int field
    const char* expected; // the error after the script's path, or none: the value loads
};
void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << c.script << "." << c.field << " = " << c.value.dump();
}

class FieldRange : public ::testing::TestWithParam<OutOfRange> {
protected:
    Engine engine;
    FieldRange() { registerEverything(engine); }
};

TEST_P(FieldRange, IsKeptToWhatTheFieldCanMean) {
    const OutOfRange& c = GetParam();
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/" + c.scene));
    std::string path;
    nlohmann::json& objects = doc["objects"];
    for (std::size_t o = 0; o < objects.size() && path.empty(); ++o) {
        if (!objects[o].contains("scripts")) continue;
        nlohmann::json& scripts = objects[o]["scripts"];
        for (std::size_t s = 0; s < scripts.size() && path.empty(); ++s) {
            if (scripts[s]["type"] != c.script) continue;
            scripts[s][c.field] = c.value;
            path = "/objects/" + std::to_string(o) + "/scripts/" + std::to_string(s);
        }
    }
    ASSERT_FALSE(path.empty()) << "no " << c.script << " in " << c.scene;

    std::vector<std::string> errors;
    const bool loaded = loadSceneFromText(engine, doc.dump(), c.scene, errors) != nullptr;
    if (!c.expected) {
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
        return;
    }
    EXPECT_FALSE(loaded);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], std::string(c.scene) + ": " + path + "/" + c.field + ": " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts,
    FieldRange,
    ::testing::Values(
        OutOfRange{"world_range.json", "openDoor", "smooth", -1,
                   "expected a number of at least 0, got -1"},
        OutOfRange{"world_range.json", "openDoor", "smooth", 0, nullptr},
        OutOfRange{"world_range.json", "openDoor2", "Gradus", 400,
                   "expected a number from -360 to 360, got 400"},
        OutOfRange{"world_range.json", "openDoor2", "Gradus", -360, nullptr},
        OutOfRange{"world_range.json", "comod", "open", 4, "expected a number from 0 to 3, got 4"},
        OutOfRange{"world_range.json", "exitToZone", "a", 1.5,
                   "expected a number from 0 to 1, got 1.5"},
        OutOfRange{"world_range.json", "bugor", "alpha", -0.5,
                   "expected a number from 0 to 1, got -0.5"},
        OutOfRange{"world_range.json", "Well", "alpha2", 2, "expected a number from 0 to 1, got 2"},
        OutOfRange{"props_range.json", "crimmer_script", "speed", -10,
                   "expected a number of at least 0, got -10"},
        OutOfRange{"endings_range.json", "car", "end", 4, "expected a number from 0 to 3, got 4"},
        OutOfRange{"endings_range.json", "car", "end", 3, nullptr},
        OutOfRange{"endings_range.json", "Generator", "alpha", 1, nullptr}));

} // namespace
} // namespace hf
