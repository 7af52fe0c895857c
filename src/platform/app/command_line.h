// The game's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf {

struct CommandLine {
    bool headless = false;
    bool checkScenes = false;
    bool help = false;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> input;
    std::optional<std::string> language;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dump;
    int dumpEvery = 0;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> prefs;
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // empty when the line was understood
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

} // namespace hf
