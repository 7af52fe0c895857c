// Navigation costs: the mesh of the nav range and of the level built cold and read from the disk
// cache (geometry gathering and Detour's set-up included), one crowd update with the range's two
// agents walking, and the level's start-up to its first frame with a warm cache.
#include "game/hollowfield.h"
#include "platform/app/game.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_options.h"
#include "platform/nav/navigation_system.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace hf {
namespace {

// A cache folder of the benchmark's own, so the user's is never touched.
void useOwnCacheFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hf-nav-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
}

struct Loaded {
    explicit Loaded(const std::string& scene) {
        useOwnCacheFolder();
        GameOptions o;
        o.assets = HF_ASSETS_DIR;
        o.memoryPrefs = true;
        game = std::make_unique<Game>(hollowfield(), std::move(o));
        options = &game->engine().addService(std::make_unique<NavOptions>());
        std::vector<std::string> errors;
        ok = game->engine().loadScene(scene, errors);
    }
    Scene& scene() { return *game->engine().scene(); }
    bool hasAgents() { return ok && !scene().componentsOf<NavAgent>().empty(); }

    std::unique_ptr<Game> game;
    NavOptions* options = nullptr;
    bool ok = false;
};

void meshBuild(benchmark::State& state, const char* sceneName, bool fromCache) {
    Loaded loaded(sceneName);
    if (!loaded.hasAgents()) {
        state.SkipWithError("the scene has no navigation agents");
        return;
    }
    loaded.options->useCache = fromCache;
    int polygons = 0;
    for (auto _ : state) {
        NavigationSystem system(loaded.scene());
        if (!system.hasMesh() || system.meshFromCache() != fromCache) {
            state.SkipWithError("the mesh did not come the way measured");
            return;
        }
        polygons = system.polygonCount();
    }
    state.counters["polygons"] = polygons;
}

void BM_NavRangeMeshCold(benchmark::State& state) { meshBuild(state, "nav range", false); }
void BM_NavRangeMeshFromCache(benchmark::State& state) { meshBuild(state, "nav range", true); }
void BM_LevelMeshCold(benchmark::State& state) { meshBuild(state, "test 2", false); }
void BM_LevelMeshFromCache(benchmark::State& state) { meshBuild(state, "test 2", true); }

void BM_CrowdUpdateTwoAgents(benchmark::State& state) {
    Loaded loaded("nav range");
    Scene& scene = loaded.scene();
    auto* system = scene.system<NavigationSystem>();
    NavAgent* walker = scene.find("walker")->get<NavAgent>();
    NavAgent* runner = scene.find("runner")->get<NavAgent>();
    const Vec3 a = scene.find("markerNorth")->transform().position();
    const Vec3 b = scene.find("markerWest")->transform().position();
    walker->setDestination(a);
    runner->setDestination(b);
    loaded.game->engine().time().deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        system->advance();
        // Kept walking: each one turns back when it arrives.
        for (NavAgent* agent : {walker, runner})
            if (agent->remainingDistance() < 0.5f)
                agent->setDestination(agent->destination() == a ? b : a);
    }
}

void BM_LevelStartUpWarmCache(benchmark::State& state) {
    { Loaded warm("test 2"); } // fills the cache
    for (auto _ : state) {
        Loaded loaded("test 2");
        loaded.game->engine().frame(1.0 / 60.0);
        benchmark::DoNotOptimize(loaded.game->engine().scene());
    }
}

BENCHMARK(BM_NavRangeMeshCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavRangeMeshFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMeshCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LevelMeshFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdateTwoAgents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStartUpWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
