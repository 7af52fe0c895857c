// Hollowfield: a first-person horror escape game.
#include "platform/app/command_line.h"
#include "platform/app/desktop_runner.h"
#include "platform/app/game.h"
#include "platform/app/headless_runner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hf::CommandLineResult parsed = hf::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "hollowfield: " << parsed.error << "\n" << hf::usage();
        return 2;
    }
    const hf::CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << hf::usage();
        return 0;
    }
    if (options.checkScenes) {
        hf::GameOptions gameOptions;
        gameOptions.assets = options.assets ? *options.assets : hf::defaultAssetsFolder();
        gameOptions.memoryPrefs = true;
        hf::Game game(std::move(gameOptions));
        std::vector<std::string> errors = game.scenes().checkAll(game.engine());
        for (const auto& e : errors) std::cerr << e << "\n";
        if (!errors.empty()) return 2;
        std::cout << "scene files are valid\n";
        return 0;
    }
    if (options.headless) return hf::runHeadless(options, std::cerr);
    return hf::runDesktop(options, std::cerr);
}
