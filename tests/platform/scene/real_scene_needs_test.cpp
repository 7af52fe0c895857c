// The game's own scenes with one piece a script relies on taken away: each is refused at load
// with the file and the JSON path, where before the script met a null mid-play.
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace hf {
namespace {

struct Breakage {
    const char* what;
    const char* scene;  // file under assets/scenes
    const char* object; // id of the object to change
    // Removes a component of this type from the object, or (with `field`) points the object's
    // first script's field at `value`.
    const char* component;
    const char* field;
    const char* value;
    const char* expected; // the error line after the file name
};
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.what; }

nlohmann::json::json_pointer
pathOf(const nlohmann::json& objects, const std::string& id, std::size_t& index) {
    for (index = 0; index < objects.size(); ++index)
        if (objects[index]["id"] == id) break;
    return nlohmann::json::json_pointer("/objects/" + std::to_string(index));
}

class RealSceneNeeds : public ::testing::TestWithParam<Breakage> {
protected:
    Engine engine;
    RealSceneNeeds() { registerEverything(engine); }
};

TEST_P(RealSceneNeeds, AreRefusedWithTheJsonPath) {
    const Breakage& c = GetParam();
    const std::string file = std::string(HF_ASSETS_DIR) + "/scenes/" + c.scene;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    std::size_t index = 0;
    nlohmann::json& object = doc[pathOf(doc["objects"], c.object, index)];
    ASSERT_LT(index, doc["objects"].size()) << c.object;
    if (c.field) {
        object["scripts"][0][c.field] = c.value;
    } else {
        auto& list = object["components"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["type"] == c.component) {
                list.erase(it);
                break;
            }
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), c.scene, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], std::string(c.scene) + ": /objects/" + std::to_string(index) + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RealSceneNeeds,
    ::testing::Values(
        Breakage{"a padlock without its sound", "world_range.json", "padlock", "AudioSource",
                 nullptr, nullptr,
                 "/scripts/0: \"zamok\" needs its object to carry an AudioSource (for "
                 "\"openSound\")"},
        Breakage{"an item without its rigid body", "items_range.json", "key", "Rigidbody", nullptr,
                 nullptr,
                 "/scripts/0: \"podborKey\" needs its object to carry a Rigidbody (for \"rig\")"},
        Breakage{"the player without its controller", "player_range.json", "player",
                 "CharacterController", nullptr, nullptr,
                 "/scripts/0: \"FPScontroller\" needs its object to carry a CharacterController "
                 "(for \"_controller\")"},
        Breakage{"a door's padlock that is no padlock", "world_range.json", "boardedDoor", nullptr,
                 "zamok", "@key",
                 "/scripts/0/zamok: dangling reference @key: object \"key\" carries no zamok"},
        Breakage{"an item's hands-busy notice that is another item", "items_range.json", "key",
                 nullptr, "zanyato", "@key2",
                 "/scripts/0/zanyato: dangling reference @key2: object \"key2\" carries no "
                 "HandZanyato"}));

} // namespace
} // namespace hf
