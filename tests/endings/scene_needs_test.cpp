// The endings range with one piece that the car, the generator or the lever relies on taken away
// or pointed elsewhere: refused at load with the file and the JSON path, never met mid-play.
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace hf {
namespace {

// Loads the endings range scene twice per case, first as it stands and then with a single edit
// made to its parsed JSON, and compares the first error of the second load with the full text
// expected. Each Breakage row describes one edit, and the fixture registers the game's types with
// its engine before either load. The name below serves both to find the file and as the prefix of
// the expected error.
constexpr const char* kScene = "endings_range.json";

struct Breakage {
    const char* what;
    const char* object; // id of the object to change
    // Removes a component of this type from the object, or (with `field`) points the object's
    // first script's field at `value`.
    const char* component;
    // Decides the kind of edit: null removes `component`, anything else needs `value` set too and
    // leaves `component` unread.
    const char* field;
    const char* value;
    const char* expected; // the error after the object's path
};
// GoogleTest prints a failing row through this; the suite has no name generator, so its tests are
// only numbered and this text tells which row failed.
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.what; }

class EndingNeeds : public ::testing::TestWithParam<Breakage> {
protected:
    Engine engine;
    EndingNeeds() { registerEverything(engine); }
};

TEST_P(EndingNeeds, AreRefusedWithTheJsonPath) {
    const Breakage& c = GetParam();
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/" + kScene));
    std::vector<std::string> unchanged;
    // The untouched scene has to load, or the refusal below could come from something other than
    // the edit.
    ASSERT_TRUE(loadSceneFromText(engine, doc.dump(), kScene, unchanged))
        << (unchanged.empty() ? "" : unchanged[0]);

    nlohmann::json& objects = doc["objects"];
    // The index is looked up because the error path contains it, so objects may be reordered in
    // the scene without touching the rows. The size check comes first: on a non-const array,
    // operator[] past the end would append nulls.
    std::size_t index = 0;
    while (index < objects.size() && objects[index]["id"] != c.object) ++index;
    ASSERT_LT(index, objects.size()) << c.object;
    // A reference, so that the edit lands in `doc`, which is dumped again for the second load.
    nlohmann::json& object = objects[index];
    if (c.field) {
        // The field must be spelt as in the scene, since operator[] adds a missing key instead of
        // failing.
        object["scripts"][0][c.field] = c.value;
    } else {
        auto& list = object["components"];
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const auto& e) { return e["type"] == c.component; });
        ASSERT_NE(found, list.end()) << c.component;
        // Only the first match goes, so a row works while its object has just one component that
        // meets the need.
        list.erase(found);
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), kScene, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared; more may follow it.
    EXPECT_EQ(errors[0], std::string(kScene) + ": /objects/" + std::to_string(index) + c.expected);
}

// The first four rows remove a component, the last four redirect a reference to an object that
// lacks the wanted script.
INSTANTIATE_TEST_SUITE_P(
    Endings,
    EndingNeeds,
    ::testing::Values(
        Breakage{"the car without its repair sound", "car", "AudioSource", nullptr, nullptr,
                 "/scripts/0: \"car\" needs its object to carry an AudioSource (for \"repair\")"},
        Breakage{"the car without its zone", "car", "BoxCollider", nullptr, nullptr,
                 "/scripts/0: \"car\" needs its object to carry a Collider (for \"zone\")"},
        Breakage{"the generator without its sound", "generator", "AudioSource", nullptr, nullptr,
                 "/scripts/0: \"Generator\" needs its object to carry an AudioSource (for "
                 "\"sourse\")"},
        Breakage{"the lever without its zone", "lever", "BoxCollider", nullptr, nullptr,
                 "/scripts/0: \"ElectroEnd\" needs its object to carry a Collider (for \"zone\")"},
        Breakage{"a car part that is another part", "car", nullptr, "canistra", "@electro",
                 "/scripts/0/canistra: dangling reference @electro: object \"electro\" carries "
                 "no podborCanistra"},
        Breakage{"the generator's canister that is the car's", "generator", nullptr, "Canistra",
                 "@canistra",
                 "/scripts/0/Canistra: dangling reference @canistra: object \"canistra\" "
                 "carries no podborCanistra2"},
        Breakage{"the lever's generator that is the car", "lever", nullptr, "generator", "@car",
                 "/scripts/0/generator: dangling reference @car: object \"car\" carries no "
                 "Generator"},
        Breakage{"the lever's car that is the generator", "lever", nullptr, "car", "@generator",
                 "/scripts/0/car: dangling reference @generator: object \"generator\" carries "
                 "no car"}));

} // namespace
} // namespace hf
