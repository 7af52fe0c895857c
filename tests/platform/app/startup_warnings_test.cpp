// What goes wrong while the game starts must reach the user where they look: a headless run's
// standard error, not only the state dump's log.
#include "platform/app/headless_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hf {
namespace {

TEST(StartupWarnings, ACorruptPreferencesFileIsReportedOnStandardError) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hf-warnings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const auto prefs = dir / "prefs.json";
    std::ofstream(prefs) << "{\"sens\": ";
    std::ofstream(dir / "prefs.json.bak") << R"({"sens": 7})";

    CommandLineResult parsed = parseCommandLine(
        {"--headless", "--assets", HF_ASSETS_DIR, "--prefs", prefs.string(), "--frames", "1"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream err;
    EXPECT_EQ(runHeadless(parsed.options, err), 0);
    const std::string text = err.str();
    EXPECT_NE(text.find("PREFS: " + prefs.string() + " is corrupt, kept as " + prefs.string() +
                        ".corrupt; restored from " + prefs.string() + ".bak"),
              std::string::npos)
        << text;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace hf
