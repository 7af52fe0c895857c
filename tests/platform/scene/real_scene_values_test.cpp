// The game's own scenes with one value changed to one its component cannot work with: each is
// refused at load with the file and the JSON path, where before the scene played on without a
// word (an enemy blind for good, a capsule turned inside out, a language nobody speaks).
#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/piece_shelf.h"
#include "platform/scene/scene_loader.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string_view>

namespace hf {
namespace {

struct BadValue {
    const char* scene;  // file under assets/scenes, or "pieces/..." for a piece the level places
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

nlohmann::json readAsset(const std::filesystem::path& file) {
    return nlohmann::json::parse(std::ifstream(std::filesystem::path(HF_ASSETS_DIR) / file));
}

TEST_P(RealSceneValues, AreRefusedWithTheJsonPath) {
    const BadValue& c = GetParam();
    // A value inside a piece is changed in a copy of the pieces' folder, and the level that
    // places it is loaded: the error names the piece and the path inside it.
    const bool inPiece = std::string_view(c.scene).rfind("pieces/", 0) == 0;
    nlohmann::json doc =
        readAsset(inPiece ? std::string(c.scene) : "scenes/" + std::string(c.scene));
    nlohmann::json& objects = doc["objects"];
    std::size_t index = 0;
    while (index < objects.size() && objects[index]["id"] != c.object) ++index;
    ASSERT_LT(index, objects.size()) << c.object;
    nlohmann::json& list = objects[index][c.list];
    std::size_t slot = 0;
    while (slot < list.size() && list[slot]["type"] != c.type) ++slot;
    ASSERT_LT(slot, list.size()) << c.type;
    const std::string path = "/objects/" + std::to_string(index) + "/" + c.list + "/" +
                             std::to_string(slot) + "/" + c.field + ": " + c.expected;

    std::vector<std::string> errors;
    if (!inPiece) {
        ASSERT_TRUE(loadSceneFromText(engine, doc.dump(), c.scene, errors, &pieces))
            << firstOf(errors);
        list[slot][c.field] = c.value;
        EXPECT_FALSE(loadSceneFromText(engine, doc.dump(), c.scene, errors, &pieces));
        ASSERT_EQ(errors.size(), 1u) << firstOf(errors);
        EXPECT_EQ(errors[0], std::string(c.scene) + ": " + path);
        return;
    }
    test::TempFolder folder;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(HF_ASSETS_DIR) / "pieces"))
        std::filesystem::copy(file.path(), folder / file.path().filename());
    list[slot][c.field] = c.value;
    std::ofstream(folder / std::filesystem::path(c.scene).filename()) << doc.dump();
    PieceShelf changed{folder.path().string()};
    const std::string level = readAsset("scenes/level.json").dump();
    EXPECT_FALSE(loadSceneFromText(engine, level, "level.json", errors, &changed));
    ASSERT_EQ(errors.size(), 1u) << firstOf(errors);
    EXPECT_NE(errors[0].find("(piece \"" + doc["piece"].get<std::string>() + "\""),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(errors[0].size() >= path.size() &&
                errors[0].compare(errors[0].size() - path.size(), path.size(), path) == 0)
        << errors[0];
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
        BadValue{"pieces/level_interface.json", "pauseUi", "scripts", "pauseScript", "language",
                 "Klingon",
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
        BadValue{"pieces/level_interface.json", "handsBusy", "components", "Text", "fontSize", -32,
                 "expected a number of at least 0, got -32"},
        BadValue{"level.json", "stripeTop", "components", "Image", "fillAmount", 1.5,
                 "expected a number from 0 to 1, got 1.5"},
        BadValue{"pieces/level_interface.json", "joystick", "components", "Joystick", "deadZone", 2,
                 "expected a number from 0 to 1, got 2"},
        BadValue{"pieces/level_interface.json", "joystick", "components", "Joystick", "handleRange",
                 -1, "expected a number of at least 0, got -1"},
        BadValue{"level.json", "player", "components", "AudioSource", "volume", 4.5,
                 "expected a number from 0 to 1, got 4.5"},
        BadValue{"level.json", "player", "components", "AudioSource", "pitch", 0,
                 "expected a number from 0.1 to 3, got 0"},
        BadValue{"level.json", "player", "components", "AudioSource", "spatialBlend", -1,
                 "expected a number from 0 to 1, got -1"},
        BadValue{"level.json", "player", "components", "AudioSource", "maxDistance", -5,
                 "expected a number of at least 0, got -5"},
        BadValue{"pieces/night_sky.json", "sky", "components", "RenderSettings", "fogStart", -6,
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
