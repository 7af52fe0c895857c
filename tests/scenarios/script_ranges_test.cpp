// The game's scripts refuse values that their fields cannot mean (a negative speed, a clock past
// its turn, a fraction above 1, a blind enemy): the game's own scenes with one value changed, or
// left out, are refused with the file and the field's JSON path.
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/piece_shelf.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace hf {
namespace {

struct Changed {
    const char* scene;  // under assets/scenes
    const char* object; // the id of the object whose script of this type changes
    const char* type;
    const char* field;
    nlohmann::json value; // null: left out
    const char* expected; // the error after the field's path
};

TEST(ScriptRanges, AValueTheFieldCannotMeanIsRefusedWithItsPath) {
    const Changed cases[] = {
        // An enemy that a scene gives no sight radius would stay blind for good.
        {"enemies_range.json", "clown", "ai_clown", "radius", nullptr,
         "expected a number above 0 and at most 10000, got none"},
        {"enemies_range.json", "clown", "ai_clown", "radius", 0,
         "expected a number above 0 and at most 10000, got 0"},
        {"enemies_range.json", "clown", "ai_clown", "angleV", 361,
         "expected a number above 0 and at most 360, got 361"},
        {"enemies_range.json", "clown", "ai_clown", "speed", -1,
         "expected a number of at least 0, got -1"},
        {"enemies_range.json", "siren", "Ai_Sirenna", "RangeDist", nullptr,
         "expected a number above 0 and at most 10000, got none"},
        {"enemies_range.json", "siren", "Ai_Sirenna", "RangeDist", 1e5,
         "expected a number above 0 and at most 10000, got 100000"},
        // Past its turn a counter never draws a goal, a crunch or a minute again.
        {"enemies_range.json", "siren", "Ai_Sirenna", "second", 31,
         "expected a number from 0 to 30, got 31"},
        {"enemies_range.json", "siren", "Ai_Sirenna", "alpha", 1.5,
         "expected a number from 0 to 1, got 1.5"},
        {"player_range.json", "player", "FPScontroller", "second", 131,
         "expected a number from 0 to 130, got 131"},
        {"level.json", "director", "timer", "second", 61, "expected a number from 0 to 60, got 61"},
        {"level.json", "director", "timer", "minutes", -1,
         "expected a number of at least 0, got -1"},
        {"player_range.json", "player", "FPScontroller", "speedMovie", -3.7,
         "expected a number of at least 0, got -3.7"},
        {"player_range.json", "player", "FPScontroller", "sensetyvity", -5,
         "expected a number of at least 0, got -5"},
        {"player_range.json", "player", "FPScontroller", "groundGravity", -9.81,
         "expected a number of at least 0, got -9.81"},
        // A pitch limit past straight up or down, or one that crosses the other.
        {"player_range.json", "player", "FPScontroller", "clampAngle/1", 120,
         "expected a number from 0 to 90, got 120"},
        {"player_range.json", "player", "FPScontroller", "clampAngle/0", -80,
         "expected a number from 0 to 90, got -80"},
        {"player_range.json", "player", "FPScontroller", "vol", 2,
         "expected a number from 0 to 1, got 2"},
        {"map_range.json", "map", "Mapp", "AdsCheck", -1,
         "expected a number of at least 0, got -1"},
    };
    for (const Changed& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.type + "." + c.field + " = " + c.value.dump());
        nlohmann::json doc =
            nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/" + c.scene));
        nlohmann::json& objects = doc["objects"];
        std::size_t index = 0;
        while (index < objects.size() && objects[index]["id"] != c.object) ++index;
        ASSERT_LT(index, objects.size());
        nlohmann::json& scripts = objects[index]["scripts"];
        std::size_t slot = 0;
        while (slot < scripts.size() && scripts[slot]["type"] != c.type) ++slot;
        ASSERT_LT(slot, scripts.size());
        // "clampAngle/1" changes one element of the vector the scene gives.
        const std::string field = c.field;
        const std::size_t slash = field.find('/');
        nlohmann::json& script = scripts[slot];
        if (c.value.is_null())
            script.erase(field);
        else if (slash == std::string::npos)
            script[field] = c.value;
        else
            script[field.substr(0, slash)][std::stoi(field.substr(slash + 1))] = c.value;

        Engine engine;
        registerEverything(engine);
        PieceShelf pieces(std::string(HF_ASSETS_DIR) + "/pieces");
        std::vector<std::string> errors;
        EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), c.scene, errors, &pieces));
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], std::string(c.scene) + ": /objects/" + std::to_string(index) +
                                 "/scripts/" + std::to_string(slot) + "/" + c.field + ": " +
                                 c.expected);
    }
}

} // namespace
} // namespace hf
