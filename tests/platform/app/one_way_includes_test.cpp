// The platform knows no game: nothing under src/platform/ includes a header of a game folder. The
// game hands its runners a definition instead (src/game/).
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {
namespace {

namespace fs = std::filesystem;

constexpr std::array kGameFolders{"frontend", "hud", "items",   "spots",   "player",
                                  "world",    "map", "endings", "enemies", "game"};

// The first folder of the path an include line names ("items" of #include "items/x.h"), read
// by hand: std::regex trips g++'s maybe-uninitialized warning inside libstdc++ under ASan.
std::optional<std::string> includedFolder(std::string_view line) {
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    };
    const auto take = [&](std::string_view word) {
        if (line.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    skipSpace();
    if (!take("#")) return std::nullopt;
    skipSpace();
    if (!take("include")) return std::nullopt;
    skipSpace();
    if (!take("\"") && !take("<")) return std::nullopt;
    const std::size_t end = line.find_first_of("/\">", i);
    if (end == std::string_view::npos || end == i || line[end] != '/') return std::nullopt;
    return std::string(line.substr(i, end - i));
}

// The game folder an include line reaches into, if any.
std::optional<std::string> gameFolderIncluded(std::string_view line) {
    const std::optional<std::string> folder = includedFolder(line);
    for (const char* game : kGameFolders)
        if (folder == game) return folder;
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
        {"#include\t<enemies/clown.h>", "enemies"},
        {R"(#include "map")", nullptr},
        {R"(#include "/map/x.h")", nullptr},
        {R"(#include "map.h" // hud/x.h)", nullptr},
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
