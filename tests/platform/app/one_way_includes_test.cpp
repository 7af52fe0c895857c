// The platform knows no game: nothing under src/platform/ includes a header of a game folder. The
// game hands its runners a definition instead (src/game/).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace hf {
namespace {

namespace fs = std::filesystem;

constexpr std::array kGameFolders{"frontend", "hud",     "items",   "player", "world",
                                  "map",      "endings", "enemies", "game"};

// The game folder an include line reaches into, if any.
std::optional<std::string> gameFolderIncluded(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^/">]+)/)");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return std::nullopt;
    for (const char* folder : kGameFolders)
        if (m[1] == folder) return m[1].str();
    return std::nullopt;
}

TEST(OneWayIncludes, AGameFolderIsSeenInEveryWayOfWritingAnInclude) {
    struct Case {
        const char* line;
        const char* folder; // null: not a game folder
    };
    const Case cases[] = {
        {R"(#include "items/item_scripts.h")", "items"},
        {R"(#include <world/world_scripts.h>)", "world"},
        {R"(  #  include   "player/player_scripts.h")", "player"},
        {R"(#include "frontend/frontend_scripts.h" // why)", "frontend"},
        {R"(#include "hud/texts.h")", "hud"},
        {R"(#include "game/hollowfield.h")", "game"},
        {R"(#include "platform/app/game.h")", nullptr},
        {R"(#include "platform/app/game_definition.h")", nullptr},
        {R"(#include "gameplay/x.h")", nullptr},
        {R"(#include <SDL.h>)", nullptr},
        {R"(// #include "items/item_scripts.h")", nullptr},
        {R"(int items = 0;)", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> found = gameFolderIncluded(c.line);
        if (c.folder)
            EXPECT_EQ(found, c.folder) << c.line;
        else
            EXPECT_EQ(found, std::nullopt) << c.line;
    }
}

TEST(OneWayIncludes, NoPlatformFileIncludesAGameFolder) {
    const fs::path platform = fs::path(HF_ASSETS_DIR).parent_path() / "src" / "platform";
    ASSERT_TRUE(fs::is_directory(platform)) << platform;
    std::vector<std::string> offences;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(platform)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp"))
            continue;
        ++files;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (gameFolderIncluded(line))
                offences.push_back(fs::relative(file, platform).string() + ":" +
                                   std::to_string(number) + ": " + line);
    }
    // The walk must have seen the platform, or it proves nothing.
    EXPECT_GT(files, 100);
    for (const auto& o : offences) ADD_FAILURE() << o;
}

} // namespace
} // namespace hf
