// What goes wrong while the game starts must reach the user where they look: a headless run's
// standard error, not only the state dump's log.
#include "game/hollowfield.h"
#include "platform/app/headless_runner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hf {
namespace {

TEST(StartupWarnings, ACorruptPreferencesFileIsReportedOnStandardError) {
    const test::TempFolder dir;
    const auto prefs = dir / "prefs.json";
    std::ofstream(prefs) << "{\"sens\": ";
    std::ofstream(dir / "prefs.json.bak") << R"({"sens": 7})";

    CommandLineResult parsed = parseCommandLine(
        {"--headless", "--assets", HF_ASSETS_DIR, "--prefs", prefs.string(), "--frames", "1"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream err;
    EXPECT_EQ(runHeadless(hollowfield(), parsed.options, err), 0);
    const std::string text = err.str();
    EXPECT_NE(text.find("PREFS: " + prefs.string() + " is corrupt, kept as " + prefs.string() +
                        ".corrupt; restored from " + prefs.string() + ".bak"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace hf
