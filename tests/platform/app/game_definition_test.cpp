// The runners know a game through its definition alone: the scene they open and the assets folder
// they read when no option names one are the definition's, and so are its classes.
#include "game/hollowfield.h"
#include "platform/app/game.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scene_check.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace hf {
namespace {

struct GameDefinitionTest : ::testing::Test {
    test::TempFolder dir;

    // Runs a single frame, with the test's own arguments placed after the fixed ones. The errors
    // are replaced on each call, so they describe the latest run alone.
    int runHeadlessWith(const GameDefinition& game,
                        std::vector<std::string> args,
                        std::string& errors) {
        args.insert(args.begin(),
                    {"--headless", "--frames", "1", "--prefs", (dir / "prefs.json").string(),
                     "--dump", (dir / "dump.json").string()});
        CommandLineResult parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream err;
        const int status = runHeadless(game, parsed.options, err);
        errors = err.str();
        return status;
    }
    // Every run writes to the same file, so this gives the state of the latest one; read it before
    // starting the next.
    nlohmann::json dump() { return nlohmann::json::parse(std::ifstream(dir / "dump.json")); }
};

TEST_F(GameDefinitionTest, ARunOpensTheDefinitionsFirstSceneFromItsAssets) {
    GameDefinition game = hollowfield();
    game.firstScene = "player range";
    std::string errors;
    ASSERT_EQ(runHeadlessWith(game, {}, errors), 0) << errors;
    EXPECT_EQ(dump()["scene"], "player range");

    // An option still wins over the definition.
    ASSERT_EQ(runHeadlessWith(game, {"--scene", "menu"}, errors), 0) << errors;
    EXPECT_EQ(dump()["scene"], "menu");
}

TEST_F(GameDefinitionTest, TheDefaultAssetsFolderIsTheDefinitions) {
    GameDefinition game = hollowfield();
    // Nothing exists at this path, so the run can only fail, and the error has to name the scene
    // it was looking for.
    game.defaultAssets = dir / "no assets here";
    std::string errors;
    EXPECT_EQ(runHeadlessWith(game, {}, errors), 2);
    EXPECT_NE(errors.find("menu"), std::string::npos) << errors;

    CommandLineResult parsed = parseCommandLine({"--check-scenes"});
    std::ostringstream out, err;
    // The parsed options name no assets folder, so the scene check takes this one from the
    // definition.
    game.defaultAssets = defaultAssetsFolder();
    EXPECT_EQ(runSceneCheck(game, parsed.options, out, err), 0) << err.str();
}

TEST_F(GameDefinitionTest, AGameWithoutClassesRefusesTheGamesScenes) {
    GameDefinition bare = hollowfield();
    // Without this step the classes that the scenes name are not registered, so the same assets
    // that load elsewhere are refused here.
    bare.install = nullptr;
    std::string errors;
    EXPECT_EQ(runHeadlessWith(bare, {"--assets", HF_ASSETS_DIR}, errors), 2);
    EXPECT_NE(errors.find("unknown"), std::string::npos) << errors;
}

TEST(GameDefinition, AnAdsIdentifierNotOfSevenDigitsKeepsAdvertsOffAndSaysSo) {
    // An empty identifier, one digit too few, one too many, and the right length with a letter in
    // it.
    for (const char* id : {"", "123456", "12345678", "12a4567"}) {
        GameDefinition game = hollowfield();
        game.adsGameId = id;
        GameOptions options;
        options.assets = HF_ASSETS_DIR;
        options.memoryPrefs = true;
        // Declared before the game so that it outlives it: the log sink keeps a reference to this
        // list for as long as the game may log.
        std::vector<std::string> lines;
        options.logSink = [&lines](const std::string& line) { lines.push_back(line); };
        Game g(game, std::move(options));
        // The refused identifier is still kept as it was given.
        EXPECT_EQ(g.engine().adsGameId(), id);
        ASSERT_FALSE(lines.empty()) << id;
        EXPECT_NE(lines.front().find("not seven digits"), std::string::npos) << lines.front();
    }
}

} // namespace
} // namespace hf
