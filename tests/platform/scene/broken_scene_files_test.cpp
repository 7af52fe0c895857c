// The broken scene files of tests/fixtures/broken_scenes, each refused with its file, JSON path
// and reason: read alone, found by name among good scenes, and asked for from the command line.
#include "game/hollowfield.h"
#include "game/registration.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scene_check.h"
#include "platform/scene/scene_library.h"
#include "platform/scene/scene_loader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace hf {
namespace {

namespace fs = std::filesystem;

const fs::path kBroken = fs::path(HF_FIXTURES_DIR) / "broken_scenes";

// One fixture and the error it must give. The text is looked for inside the error lines, so it may
// stop early where the rest is not pinned down, such as the byte number of a syntax error.
struct BrokenFile {
    const char* file;
    std::string expected; // "path: reason" that follows "file: " in the error
};

// Builds the path of n nested first elements: zeros(2) is "/0/0".
std::string zeros(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "/0";
    return out;
}

// In the deep_nesting case "/objects/0/scripts/0/deep" is 5 path steps and zeros(59) adds the rest
// up to the limit of 64. In float_overflow 1e308 fits a double but not a float, so the field
// reports a wrong type, while 1e400 in number_overflow does not fit a double and is refused as a
// number.
const BrokenFile kBrokenFiles[] = {
    {"truncated.json", "/: not valid JSON (syntax error at byte"},
    {"empty.json", "/: not valid JSON (syntax error at byte 1)"},
    {"bad_utf8.json", "/: not valid JSON (syntax error at byte"},
    {"trailing_garbage.json", "/: not valid JSON (syntax error at byte"},
    {"nan_literal.json", "/: not valid JSON (syntax error at byte"},
    {"missing_name.json", "/name: the scene needs a name (a non-empty string)"},
    {"name_not_a_string.json", "/name: the scene needs a name (a non-empty string)"},
    {"number_overflow.json", "/objects/0/transform/position/1: the number 1e400 is out of range"},
    {"deep_nesting.json",
     "/objects/0/scripts/0/deep" + zeros(59) + ": nested deeper than 64 levels"},
    {"mesh_without_triangles.json",
     "/objects/0/components/0/mesh/triangles: a mesh needs \"vertices\""},
    {"negative_collider_size.json",
     "/objects/0/components/0/size/1: expected a number above 0 and at most 100000, got -2"},
    {"float_overflow.json",
     "/objects/0/components/0/size: wrong type: expected an array of 3 numbers, got [1,1e+308,1]"},
    {"template_type_not_a_string.json",
     "/objects/0/components/0: needs a \"type\" naming its class"},
    {"zero_scale.json", "/objects/0/transform/scale/1: expected a scale from 0.0001 to 100000"},
    {"duplicate_key.json",
     "/objects/0/components/0/size: the key \"size\" is given twice in one object"},
};

// True when one of the lines contains the text anywhere. Other errors may stand beside it, and an
// empty list gives false.
bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Used for failure messages: puts each error on its own line, or says that there were none.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out.empty() ? "(no errors)" : out;
}

std::string readText(const fs::path& file) {
    // Binary mode hands the parser the bytes as they are stored, with no line-end translation to
    // hide a broken byte or shift the byte positions in the errors.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BrokenSceneFile : public ::testing::TestWithParam<BrokenFile> {
protected:
    Engine engine;
    // Classes are registered before a scene is read, so that the types a fixture names are known
    // and the error is about the fault it was written for.
    BrokenSceneFile() { registerEverything(engine); }
};

TEST_P(BrokenSceneFile, IsRefusedFromItsText) {
    const BrokenFile& c = GetParam();
    std::vector<std::string> errors;
    // The bare file name is passed as the label, so the error starts with it. Loaded through a
    // library, the same error starts with the full path.
    EXPECT_FALSE(loadSceneFromText(engine, readText(kBroken / c.file), c.file, errors));
    EXPECT_TRUE(mentions(errors, std::string(c.file) + ": " + c.expected)) << joined(errors);
}

// The scene asked for is in the broken file: the answer names that file and what is wrong with
// it, and the good scene beside it still loads.
TEST_P(BrokenSceneFile, IsNamedWhenItsSceneIsAskedForAndHidesNoOther) {
    const BrokenFile& c = GetParam();
    const test::TempFolder dir;
    fs::copy_file(kBroken / c.file, dir / c.file);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the library reads the folder.
    std::ofstream(dir / "good.json") << R"({"name": "good", "objects": [{"id": "x"}]})";
    SceneLibrary library(dir.path());
    // The engine gets a pointer to a local object, so the library has to stay alive through the
    // loads below.
    engine.setSceneSource(&library);

    std::vector<std::string> errors;
    EXPECT_FALSE(engine.loadScene("wanted", errors));
    EXPECT_TRUE(mentions(errors, (dir / c.file).string() + ": " + c.expected)) << joined(errors);

    // Emptied so that a failure message shows the errors of the second load alone.
    errors.clear();
    EXPECT_TRUE(engine.loadScene("good", errors)) << joined(errors);
    EXPECT_TRUE(mentions(library.checkAll(engine), (dir / c.file).string() + ": " + c.expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures,
                         BrokenSceneFile,
                         ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) {
                             // Test names may hold letters, digits and underscores but no dot, so
                             // "bad_utf8.json" becomes "bad_utf8".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// A copy of the real assets with one broken scene file added, as a player's folder would be.
struct BrokenAssetsTest : ::testing::Test {
    test::TempFolder assets;
    // Works on a copy so that the tests can add, change and remove scene files without touching
    // the real assets.
    BrokenAssetsTest() {
        fs::copy(HF_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
        fs::copy_file(kBroken / "number_overflow.json", assets / "scenes" / "number_overflow.json");
    }
    // Parses the arguments as the program would, with the assets folder pointed at the copy. The
    // check is an EXPECT because ASSERT macros need a function that returns void.
    CommandLine options(std::vector<std::string> args) {
        args.insert(args.end(), {"--assets", assets.path().string()});
        CommandLineResult parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        // Keeps the preferences inside the temporary folder, so a run does not depend on those of
        // the machine.
        parsed.options.prefs = assets / "prefs.json";
        return parsed.options;
    }
};

TEST_F(BrokenAssetsTest, CheckScenesExitsNonZeroAndNamesTheFile) {
    std::ostringstream out, err;
    EXPECT_NE(runSceneCheck(hollowfield(), options({"--check-scenes"}), out, err), 0);
    EXPECT_NE(err.str().find("number_overflow.json: /objects/0/transform/position/1: the number "
                             "1e400 is out of range"),
              std::string::npos)
        << err.str();

    // With that one file gone the same check must return 0, which shows that the failure came from
    // it and not from the copied assets.
    fs::remove(assets / "scenes" / "number_overflow.json");
    std::ostringstream out2, err2;
    EXPECT_EQ(runSceneCheck(hollowfield(), options({"--check-scenes"}), out2, err2), 0)
        << err2.str();
}

// A second file that declares "menu" (sorted before the real one): neither is the one meant, so
// the game does not start, whichever scene is asked for, and says which two files clash.
TEST_F(BrokenAssetsTest, TwoFilesOfOneSceneNameStopTheStart) {
    // The copy is a working scene in which just the name is changed below, so the clash is the one
    // fault in it.
    fs::copy_file(assets / "scenes" / "player_range.json", assets / "scenes" / "a_copy.json");
    std::ifstream in(assets / "scenes" / "a_copy.json");
    nlohmann::json copy = nlohmann::json::parse(in);
    in.close();
    copy["name"] = "menu";
    std::ofstream(assets / "scenes" / "a_copy.json") << copy.dump();
    // "a_copy.json" sorts before "menu.json", so the error is placed at menu.json and names
    // a_copy.json as the other file.
    const std::string clash = (assets / "scenes" / "menu.json").string() +
                              ": /name: scene \"menu\" is also declared by " +
                              (assets / "scenes" / "a_copy.json").string();

    // The first run asks for no scene by name, the second for one that has no part in the clash.
    // Both must stop with 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless"},
          std::vector<std::string>{"--headless", "--scene", "items range"}}) {
        std::ostringstream err;
        EXPECT_EQ(runHeadless(hollowfield(), options(args), err), 2) << err.str();
        EXPECT_NE(err.str().find(clash), std::string::npos) << err.str();
    }
    std::ostringstream out, err;
    EXPECT_EQ(runSceneCheck(hollowfield(), options({"--check-scenes"}), out, err), 2);
    EXPECT_NE(err.str().find(clash), std::string::npos) << err.str();

    // Asked for by a scene change, the clashing name is refused too, and the other scenes load.
    SceneLibrary library(assets / "scenes");
    Engine engine;
    registerEverything(engine);
    engine.setSceneSource(&library);
    std::vector<std::string> errors;
    EXPECT_FALSE(engine.loadScene("menu", errors));
    EXPECT_TRUE(mentions(errors, clash)) << joined(errors);
    errors.clear();
    // Still free to load: the copy of this scene now calls itself "menu", so a single file
    // declares "player range".
    EXPECT_TRUE(engine.loadScene("player range", errors)) << joined(errors);
}

TEST_F(BrokenAssetsTest, TheMenuStillOpensAndTheBrokenSceneIsNamed) {
    std::ostringstream err;
    // The broken file is not the scene being opened, so the run still ends with 0.
    EXPECT_EQ(runHeadless(hollowfield(), options({"--headless"}), err), 0) << err.str();

    // A name that is not found might belong to a file that could not be read, so the output must
    // hold both the missing name and the fault in the broken file.
    std::ostringstream wantedErr;
    EXPECT_EQ(runHeadless(hollowfield(), options({"--headless", "--scene", "wanted"}), wantedErr),
              2);
    const std::string said = wantedErr.str();
    EXPECT_NE(said.find("no scene named \"wanted\""), std::string::npos) << said;
    EXPECT_NE(said.find("number_overflow.json: /objects/0/transform/position/1: the number 1e400 "
                        "is out of range"),
              std::string::npos)
        << said;
}

} // namespace
} // namespace hf
