// The game's own scenes with one value changed to one its component cannot work with: each is
// refused at load with the file and the JSON path, where before the scene played on without a
// word (an enemy blind for good, a capsule turned inside out, a language nobody speaks).
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/piece_shelf.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace hf {
namespace {

struct BadValue {
    const char* scene;  // file under assets/scenes
    const char* object; // id of the object to change
    const char* list;   // "components" or "scripts"
    const char* type;   // the first entry of that type in the list gets the value
    const char* field;
    nlohmann::json value;
    const char* expected; // the error after the entry's path
};
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.scene << " " << c.type << "." << c.field << " = " << c.value.dump();
}

std::string firstOf(const std::vector<std::string>& errors) {
    return errors.empty() ? std::string("(no errors)") : errors[0];
}

struct RealScene : ::testing::Test {
    Engine engine;
    // The level places pieces from the assets' own folder.
    PieceShelf pieces{std::string(HF_ASSETS_DIR) + "/pieces"};
    RealScene() { registerEverything(engine); }
};

class RealSceneValues : public RealScene, public ::testing::WithParamInterface<BadValue> {};

TEST_P(RealSceneValues, AreRefusedWithTheJsonPath) {
    const BadValue& c = GetParam();
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/" + c.scene));
    nlohmann::json& objects = doc["objects"];
    std::size_t index = 0;
    while (index < objects.size() && objects[index]["id"] != c.object) ++index;
    ASSERT_LT(index, objects.size()) << c.object;
    nlohmann::json& list = objects[index][c.list];
    std::size_t slot = 0;
    while (slot < list.size() && list[slot]["type"] != c.type) ++slot;
    ASSERT_LT(slot, list.size()) << c.type;

    std::vector<std::string> errors;
    ASSERT_TRUE(loadSceneFromText(engine, doc.dump(), c.scene, errors, &pieces)) << firstOf(errors);
    list[slot][c.field] = c.value;
    EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), c.scene, errors, &pieces));
    ASSERT_EQ(errors.size(), 1u) << firstOf(errors);
    EXPECT_EQ(errors[0], std::string(c.scene) + ": /objects/" + std::to_string(index) + "/" +
                             c.list + "/" + std::to_string(slot) + "/" + c.field + ": " +
                             c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RealSceneValues,
    ::testing::Values(
        BadValue{"level.json", "clown", "scripts", "ai_clown", "radius", -20,
                 "expected a number above 0 and at most 10000, got -20"},
        BadValue{"enemies_range.json", "clown", "scripts", "ai_clown", "angleV", 0,
                 "expected a number above 0 and at most 360, got 0"},
        BadValue{"level.json", "siren", "scripts", "Ai_Sirenna", "RangeDist", -20,
                 "expected a number above 0 and at most 10000, got -20"},
        BadValue{"enemies_range.json", "siren", "scripts", "Ai_Sirenna", "angleV", -160,
                 "expected a number above 0 and at most 360, got -160"},
        BadValue{"level.json", "pauseUi", "scripts", "pauseScript", "language", "Klingon",
                 "expected the two-letter code of one of the game's languages (as --lang takes "
                 "them), got \"Klingon\""},
        BadValue{"hud_range.json", "hud", "scripts", "pauseScript", "language", "EN",
                 "expected the two-letter code of one of the game's languages (as --lang takes "
                 "them), got \"EN\""},
        BadValue{"level.json", "player", "components", "CharacterController", "radius", -1,
                 "expected a number above 0 and at most 100000, got -1"},
        BadValue{"level.json", "player", "components", "CharacterController", "height", -1,
                 "expected a number above 0 and at most 100000, got -1"},
        BadValue{"level.json", "siren", "components", "NavAgent", "acceleration", 0,
                 "expected a number above 0 and at most 1000, got 0"},
        BadValue{"level.json", "siren", "components", "Rigidbody", "mass", -1,
                 "expected a number from 0.0001 to 1e+06, got -1"},
        BadValue{"level.json", "handsBusy", "components", "Text", "fontSize", -32,
                 "expected a number of at least 0, got -32"},
        BadValue{"level.json", "stripeTop", "components", "Image", "fillAmount", 1.5,
                 "expected a number from 0 to 1, got 1.5"},
        BadValue{"level.json", "joystick", "components", "Joystick", "deadZone", 2,
                 "expected a number from 0 to 1, got 2"},
        BadValue{"level.json", "joystick", "components", "Joystick", "handleRange", -1,
                 "expected a number of at least 0, got -1"},
        BadValue{"level.json", "player", "components", "AudioSource", "volume", 4.5,
                 "expected a number from 0 to 1, got 4.5"},
        BadValue{"level.json", "player", "components", "AudioSource", "pitch", 0,
                 "expected a number from 0.1 to 3, got 0"},
        BadValue{"level.json", "player", "components", "AudioSource", "spatialBlend", -1,
                 "expected a number from 0 to 1, got -1"},
        BadValue{"level.json", "player", "components", "AudioSource", "maxDistance", -5,
                 "expected a number of at least 0, got -5"},
        BadValue{"level.json", "sky", "components", "RenderSettings", "fogStart", -6,
                 "expected a number from 0 to 100000, got -6"},
        BadValue{"level.json", "camera", "components", "Camera", "orthographicSize", 0,
                 "expected a number above 0 and at most 100000, got 0"}));

// Every language the game speaks may be written down, and so may none.
TEST_F(RealScene, ThePauseLanguageTakesEveryCodeOfTheGame) {
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/hud_range.json"));
    for (const char* code : {"", "en", "ru", "de", "fr", "pl", "ja", "ko", "uk", "be"}) {
        for (auto& object : doc["objects"])
            if (object["id"] == "hud") object["scripts"][0]["language"] = code;
        std::vector<std::string> errors;
        EXPECT_TRUE(loadSceneFromText(engine, doc.dump(), "hud_range.json", errors))
            << code << ": " << firstOf(errors);
    }
}

} // namespace
} // namespace hf
