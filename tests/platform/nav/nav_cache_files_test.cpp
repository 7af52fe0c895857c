// What is in the cache folder besides good meshes: a FIFO where the mesh goes never hangs the
// start, and temporaries left by a game killed mid-write go when the folder is next written.
#include "nav_range.h"

#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf::testing {
namespace {

TEST(NavCacheFiles, AFifoWhereTheMeshGoesIsNeitherReadNorReplaced) {
    CacheHome cache;
    std::filesystem::create_directories(cache.meshFile().parent_path());
    ASSERT_EQ(::mkfifo(cache.meshFile().c_str(), 0600), 0);
    Session s;
    s.open("nav range");
    EXPECT_TRUE(logHas(s.engine(), "NAV: mesh built"));
    EXPECT_TRUE(logHas(s.engine(), "NAV: mesh not cached: " + cache.meshFile().string() +
                                       " is not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(cache.meshFile()));
}

TEST(NavCacheFiles, TemporariesOfKilledGamesGoWhenTheFolderIsNextWritten) {
    CacheHome cache;
    const std::filesystem::path folder = cache.meshFile().parent_path();
    std::filesystem::create_directories(folder);
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const auto left = folder / ("level.navmesh.tmp-" + std::to_string(gone) + "-9f");
    std::ofstream(left) << "half a mesh";
    Session s;
    s.open("nav range");
    EXPECT_TRUE(std::filesystem::exists(cache.meshFile()));
    EXPECT_FALSE(std::filesystem::exists(left));
}

} // namespace
} // namespace hf::testing
