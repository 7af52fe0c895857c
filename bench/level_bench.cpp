// The level's figures: a headless frame of "test 2" while the autopilot plays the car's way out
// with both enemies about (the median and the 99th percentile of the whole frame and of each of
// its phases, from the engine's own frame timings), the level's load to its first frame (its
// navigation mesh built afresh, then read from the cache), and peak memory (this process after
// the headless play; the game itself windowed on SDL's offscreen driver, run as a child). Figures
// only: nothing here passes or fails.
#include "autopilot/autopilot.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hf::testing {
namespace {

constexpr int kLoadRounds = 5;
constexpr std::uint32_t kPilotSeeds[] = {1, 2, 3};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

// Peak resident memory of this process so far, MB.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A cache folder of its own while it lasts, so that the first load builds the mesh and the next
// ones read it.
class CacheFolder {
public:
    CacheFolder() {
        if (const char* was = std::getenv("XDG_CACHE_HOME")) was_ = was;
        ::setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
    }
    ~CacheFolder() {
        if (was_)
            ::setenv("XDG_CACHE_HOME", was_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

private:
    test::TempFolder dir_;
    std::optional<std::string> was_;
};

// Opening the level to the end of its first frame, ms.
double loadToFirstFrame() {
    const auto start = std::chrono::steady_clock::now();
    Session s;
    s.open("test 2");
    s.frames(1);
    return msSince(start);
}

void printLoad() {
    std::vector<double> cold, cached;
    for (int round = 0; round < kLoadRounds; ++round) {
        CacheFolder cache;
        cold.push_back(loadToFirstFrame());
        cached.push_back(loadToFirstFrame());
    }
    std::printf("level load to the first frame, median of %d: %.0f ms building the navigation "
                "mesh, %.0f ms with it cached\n",
                kLoadRounds, quantile(cold, 0.5), quantile(cached, 0.5));
}

struct Phases {
    std::vector<double> total, fixedSteps, scripts, routines, advance, input;
    void add(const FrameTimings& t) {
        total.push_back(t.total);
        fixedSteps.push_back(t.fixedSteps);
        scripts.push_back(t.scripts);
        routines.push_back(t.routines);
        advance.push_back(t.advance);
        input.push_back(t.input + t.interface);
    }
};

void printFrames() {
    CacheFolder cache;
    Phases phases;
    double played = 0;
    for (std::uint32_t seed : kPilotSeeds) {
        Session s(SessionOptions{"en", {}, seed, nullptr, false});
        s.open("test 2");
        Autopilot pilot(s, keyboardPilot(), seed);
        if (!pilot.playIntro()) continue;
        s.setAfterFrame([&] { phases.add(s.engine().frameTimings()); });
        const double start = pilot.now();
        pilot.play(carRoute());
        played += pilot.now() - start;
    }
    const auto row = [](const char* name, const std::vector<double>& v) {
        std::printf("  %-12s median %7.1f us   99th percentile %7.1f us\n", name,
                    quantile(v, 0.5) * 1e6, quantile(v, 0.99) * 1e6);
    };
    std::printf("a headless frame of \"test 2\" at 1/60 s, the autopilot on the car's way with the "
                "enemies about (%zu frames, %.0f s of play, %zu seeds):\n",
                phases.total.size(), played, std::size(kPilotSeeds));
    row("whole frame", phases.total);
    row("physics", phases.fixedSteps);
    row("scripts", phases.scripts);
    row("routines", phases.routines);
    row("advance", phases.advance);
    row("input", phases.input);
    const double median = quantile(phases.total, 0.5), p99 = quantile(phases.total, 0.99);
    std::printf("RESULT level frame_median_us=%.1f frame_p99_us=%.1f p99_over_median=%.2f\n",
                median * 1e6, p99 * 1e6, median > 0 ? p99 / median : 0.0);
    std::printf("peak memory headless, this process after the play: %.1f MB\n", peakMegabytes());
}

// The game in a window on the offscreen driver for ten seconds of the level; its peak, MB.
void printWindowedPeak() {
    test::TempFolder dir;
    const std::string prefs = (dir / "prefs.json").string();
    const pid_t child = fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execl(HF_GAME_BINARY, HF_GAME_BINARY, "--scene", "test 2", "--frames", "600", "--dt",
              "0.0166667", "--mute", "--size", "1920x1080", "--prefs", prefs.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::printf("peak memory windowed: the game did not run (status %d)\n", status);
        return;
    }
    std::printf("peak memory windowed at 1920x1080 on the offscreen driver: %.1f MB\n",
                double(usage.ru_maxrss) / 1024.0);
    std::printf("RESULT memory windowed_peak_mb=%.1f\n", double(usage.ru_maxrss) / 1024.0);
}

} // namespace
} // namespace hf::testing

int main() {
    hf::testing::printLoad();
    hf::testing::printFrames();
    hf::testing::printWindowedPeak();
    return 0;
}
