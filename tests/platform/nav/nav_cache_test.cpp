// The disk cache of navigation meshes: a second start of an unchanged scene reads its mesh, a
// damaged or foreign file (or one whose tile Detour could not use) is built again and replaced,
// and --no-nav-cache always builds.
#include "crafted_tile.h"
#include "nav_range.h"

#include "platform/app/command_line.h"
#include "platform/nav/detail/nav_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace hf::testing {
namespace {

// Starts the nav range scene several times over one cache folder and judges a start by two signs:
// the NAV lines in the engine's log and the navigation system's meshFromCache(). A CacheHome is
// made before the sessions that use its folder, so it outlives them. The damage tests share one
// path: a first session writes a good file, the test alters it on disk, and the next session must
// refuse it, build again and put the good bytes back. The last two tests open no scene and ask for
// the folder and the build key directly.
NavigationSystem& nav(Session& s) { return *s.engine().scene()->system<NavigationSystem>(); }

// Takes the bytes raw, whitespace included. A file that cannot be opened reads as an empty string,
// so callers check the size, or compare with bytes known to be good.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a later session opens the file.
void writeAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The walker still finds its way round the obstacle on a mesh however it was got.
void expectWalkerArrives(Session& s) {
    GameObject& walker = s.object("walker");
    const Vec3 goal = s.object("markerNorth").transform().position();
    walker.get<NavAgent>()->setDestination(goal);
    s.playSeconds(12);
    EXPECT_LT(flatDistance(walker.transform().position(), goal), 0.3f);
}

TEST(NavCache, ASecondStartOfTheSceneReadsTheMeshInsteadOfBuildingIt) {
    CacheHome cache;
    {
        // The inner scope ends the first session before the second starts, so the second can only
        // get the mesh from the disk.
        Session first;
        first.open("nav range");
        EXPECT_TRUE(logHas(first.engine(), "NAV: mesh built"));
        EXPECT_FALSE(nav(first).meshFromCache());
    }
    ASSERT_TRUE(std::filesystem::exists(cache.meshFile()));
    Session second;
    second.open("nav range");
    // Log and flag are both checked: a mesh read from the cache and then built again after all
    // would still leave the first line in the log.
    EXPECT_TRUE(logHas(second.engine(), "NAV: mesh from cache"));
    EXPECT_FALSE(logHas(second.engine(), "NAV: mesh built"));
    EXPECT_TRUE(nav(second).meshFromCache());
    EXPECT_GT(nav(second).polygonCount(), 0);
    expectWalkerArrives(second);
}

struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas in the list below cannot capture anything; they
    // work from the good file's bytes alone.
    std::string (*apply)(std::string good);
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// failures then show the case's words, not raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedCache : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCache, IsBuiltAgainAndReplacedNeverTrusted) {
    CacheHome cache;
    { Session().open("nav range"); }
    // Kept for two uses: the source of the damaged copy, and the bytes the rebuilt file must match
    // at the end.
    const std::string good = readAll(cache.meshFile());
    // Also keeps the fixed offsets used by the damages (16, 40 and 7 from the end) inside the
    // file.
    ASSERT_GT(good.size(), 100u);
    writeAll(cache.meshFile(), GetParam().apply(good));

    {
        Session damaged;
        damaged.open("nav range");
        EXPECT_TRUE(logHas(damaged.engine(), "NAV: cached mesh"));
        EXPECT_TRUE(logHas(damaged.engine(), "NAV: mesh built"));
        EXPECT_FALSE(nav(damaged).meshFromCache());
        expectWalkerArrives(damaged);
    }
    // Byte for byte, so this also requires that building the same scene twice gives the same file.
    EXPECT_EQ(readAll(cache.meshFile()), good);
    Session after;
    after.open("nav range");
    EXPECT_TRUE(nav(after).meshFromCache());
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    DamagedCache,
    ::testing::Values(Damage{"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
                      Damage{"only its header", [](std::string s) { return s.substr(0, 40); }},
                      Damage{"empty", [](std::string) { return std::string(); }},
                      Damage{"padded", [](std::string s) { return s + std::string(16, '\0'); }},
                      Damage{"a byte of the mesh changed",
                             [](std::string s) {
                                 // With more than 100 bytes, the seventh from the end is at index
                                 // 94 or later, past the 40-byte header and so in the tile. XOR
                                 // with a nonzero value is sure to change it, and the length stays
                                 // right.
                                 s[s.size() - 7] = static_cast<char>(s[s.size() - 7] ^ 0x5a);
                                 return s;
                             }},
                      Damage{"another build's key",
                             [](std::string s) {
                                 // The key's eight bytes start at offset 16. Flipping one bit
                                 // there makes it differ from the scene's key while the tile and
                                 // the length stay as they were.
                                 s[16] = static_cast<char>(s[16] ^ 1);
                                 return s;
                             }},
                      Damage{"a foreign file",
                             [](std::string s) { return std::string(s.size(), 'x'); }}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "another
        // build's key" becomes "another_build_s_key". Two cases whose names become the same would
        // clash.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A file that passes every check of its own (key, size, hash) but holds a tile that is not what
// the builder made: Detour trusts a tile's counts and indices, so these once crashed the game.
class CraftedCacheTile : public ::testing::TestWithParam<Craft> {};

TEST_P(CraftedCacheTile, IsRefusedAndTheSceneGetsAWorkingMeshBuilt) {
    CacheHome cache;
    { Session().open("nav range"); }
    const std::string good = readAll(cache.meshFile());
    // The copy from begin() + 40 below needs at least that many bytes; fewer would put the
    // iterator past the end.
    ASSERT_GT(good.size(), 40u);
    std::uint64_t key = 0;
    // The good file's own key goes into the crafted one, so the file is not refused as another
    // build's and the tile itself has to be examined. memcpy is used as the bytes need not be
    // aligned for a 64-bit read.
    std::memcpy(&key, good.data() + 16, sizeof key);
    CraftedTile tile(std::vector<unsigned char>(good.begin() + 40, good.end()));
    GetParam().apply(tile);
    std::string why;
    // Written by the cache's own writer, so the header is made for the altered tile and not left
    // over from the good one.
    ASSERT_TRUE(writeNavCache(cache.meshFile(), key, tile.bytes, why)) << why;

    {
        Session crafted;
        crafted.open("nav range");
        // The path and "refused (" are part of the match, so another line about a cached mesh does
        // not pass for the refusal.
        EXPECT_TRUE(logHas(crafted.engine(),
                           "NAV: cached mesh " + cache.meshFile().string() + " refused ("));
        EXPECT_TRUE(logHas(crafted.engine(), "NAV: mesh built"));
        EXPECT_FALSE(nav(crafted).meshFromCache());
        expectWalkerArrives(crafted);
    }
    EXPECT_EQ(readAll(cache.meshFile()), good);
}

INSTANTIATE_TEST_SUITE_P(Tiles, CraftedCacheTile, ::testing::ValuesIn(kTileCrafts), craftName);

TEST(NavCache, NoNavCacheBuildsEveryTimeAndWritesNothing) {
    CacheHome cache;
    const CommandLineResult parsed = parseCommandLine({"--no-nav-cache"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.options.noNavCache);
    // Two runs, since a file written by the first would show up as a cache read in the second.
    for (int run = 0; run < 2; ++run) {
        GameOptions options;
        options.assets = HF_ASSETS_DIR;
        options.memoryPrefs = true;
        // Carried over from the parsed command line rather than set to true, which ties the flag's
        // text to what the game does.
        options.noNavCache = parsed.options.noNavCache;
        Game game(hollowfield(), std::move(options));
        std::vector<std::string> errors;
        ASSERT_TRUE(game.engine().loadScene("nav range", errors));
        EXPECT_TRUE(logHas(game.engine(), "NAV: mesh built")) << run;
    }
    EXPECT_FALSE(std::filesystem::exists(cache.path() / "hollowfield"));
}

TEST(NavCache, AFolderThatCannotBeWrittenIsALogLineAndTheAgentsStillWalk) {
    CacheHome cache;
    // A file where the cache's folder would go.
    writeAll(cache.path() / "hollowfield", "in the way");
    Session s;
    s.open("nav range");
    EXPECT_TRUE(logHas(s.engine(), "NAV: mesh not cached"));
    expectWalkerArrives(s);
}

TEST(NavCache, TheFolderComesFromXdgCacheHomeOrElseHome) {
    struct Case {
        const char* xdg; // null: unset
        std::filesystem::path expected;
    };
    const std::filesystem::path home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // An unset HOME becomes an empty path and stops the test here, as the fallback cases have
    // nothing to be compared with.
    ASSERT_TRUE(home.is_absolute());
    const Case cases[] = {
        {"/var/tmp/c", "/var/tmp/c/hollowfield"},
        {"", home / ".cache" / "hollowfield"},
        {"relative/cache", home / ".cache" / "hollowfield"},
        {nullptr, home / ".cache" / "hollowfield"},
    };
    // Made before the loop alters XDG_CACHE_HOME, which the last case leaves unset.
    CacheHome restoresIt;
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_CACHE_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(navCacheFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(NavCache, TheKeyChangesWithEveryInputOfTheBuild) {
    NavGeometry ground;
    ground.vertices = {0, 0, 0, 0, 0, 10, 10, 0, 0};
    ground.triangles = {0, 1, 2};
    const NavBuildSettings settings;
    const auto key = navBuildKey(ground, settings);
    // The key must repeat for equal input, or the differences checked below would prove nothing.
    EXPECT_EQ(navBuildKey(ground, settings), key);

    NavGeometry moved = ground;
    // Index 4 is the second vertex's y, raised from 0 to 0.01: a change far smaller than a cell
    // still counts.
    moved.vertices[4] = 0.01f;
    NavGeometry rewound = ground;
    // The same three corners wound the other way, 0 2 1 instead of 0 1 2; only the index order
    // differs.
    std::swap(rewound.triangles[1], rewound.triangles[2]);
    NavBuildSettings wider = settings;
    wider.agentRadius += 0.1f;
    NavBuildSettings finer = settings;
    finer.cellSize /= 2;
    EXPECT_NE(navBuildKey(moved, settings), key);
    EXPECT_NE(navBuildKey(rewound, settings), key);
    EXPECT_NE(navBuildKey(ground, wider), key);
    EXPECT_NE(navBuildKey(ground, finer), key);

    // A door's region is marked in the tile.
    NavGeometry withADoor = ground;
    withADoor.doors.push_back({{1, 0, 1, 2, 0, 1, 2, 0, 2, 1, 0, 2}, 0.0f, 2.0f});
    NavGeometry doorMoved = withADoor;
    doorMoved.doors[0].corners[0] += 0.01f;
    NavGeometry doorTaller = withADoor;
    doorTaller.doors[0].top += 0.5f;
    EXPECT_NE(navBuildKey(withADoor, settings), key);
    // Compared with the geometry that has the door, not with the bare ground, whose key differs
    // already because it has no door.
    EXPECT_NE(navBuildKey(doorMoved, settings), navBuildKey(withADoor, settings));
    EXPECT_NE(navBuildKey(doorTaller, settings), navBuildKey(withADoor, settings));
}

} // namespace
} // namespace hf::testing
