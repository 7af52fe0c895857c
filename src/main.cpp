// Hollowfield: a first-person horror escape game.
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scene_check.h"
#include "platform/desktop/app/desktop_runner.h"

#include <iostream>

// Runs one mode per process and returns that mode's result as the exit code; a bad command line
// gives 2 and help gives 0.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hf::CommandLineResult parsed = hf::parseCommandLine(args);
    // Tested before help, so a faulty line that also asks for help still fails.
    if (!parsed.error.empty()) {
        std::cerr << "hollowfield: " << parsed.error << "\n" << hf::usage();
        return 2;
    }
    const hf::CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << hf::usage();
        return 0;
    }
    const hf::GameDefinition game = hf::hollowfield();
    // The order settles combined flags: checking wins over formatting, and formatting over
    // headless.
    if (options.checkScenes) return hf::runSceneCheck(game, options, std::cout, std::cerr);
    if (options.formatScenes) return hf::runSceneFormat(game, options, std::cout, std::cerr);
    if (options.headless) return hf::runHeadless(game, options, std::cerr);
    return hf::runDesktop(game, options, std::cerr);
}
