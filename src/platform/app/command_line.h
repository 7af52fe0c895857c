// The game's command line: the options of the desktop and headless runners, parsed into values
// with a clear error for anything not understood.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf {

// Which advertising service the game gets: none (this platform has none) or the in-process one.
enum class AdsChoice { Off, Local };

struct CommandLine {
    bool headless = false;
    bool checkScenes = false;
    bool formatScenes = false;
    bool help = false;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    bool fixedDt = false; // --dt was given: a windowed run uses it instead of the real frame time
    std::optional<std::filesystem::path> input;
    // --record: the run's input, frame by frame, written as an input file that replays it.
    std::optional<std::filesystem::path> record;
    bool hash = false; // --hash: print the state hash after the last frame
    std::optional<std::string> language;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dump;
    int dumpEvery = 0;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> prefs;
    AdsChoice ads = AdsChoice::Off;
    std::optional<std::string> adsGameId; // with --ads local; checked by the service itself

    // The window (ignored by a headless run).
    bool fullscreen = false; // the last of --fullscreen and --windowed wins
    glm::ivec2 windowSize{1280, 720};
    bool vsync = false;
    // --max-fps: at most so many frames a second, 0 for no cap; none: the frame-rate target.
    std::optional<int> maxFps;
    // --mouse-look or --no-mouse-look for this run; none: the preference (on unless turned off).
    std::optional<bool> mouseLook;
    std::optional<std::filesystem::path> screenshot;
    bool mute = false;
    bool noNavCache = false; // build every navigation mesh; read and write no cached one
};

// The highest --max-fps: past any display's refresh.
inline constexpr int kMaxFramesPerSecondCap = 1000;

struct CommandLineResult {
    CommandLine options;
    std::string error; // empty when the line was understood
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

} // namespace hf
