/*
 * Parses argument lists for the advert options and checks the resulting choice, identifier and
 * error text. Nothing is started: a result with an empty error is one the program could run with.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

TEST(AdsOptions, OffByDefaultLocalWithItsGameIdentifier) {
    // No arguments is a valid command line, and the identifier is then absent, not an empty
    // string.
    EXPECT_EQ(parseCommandLine({}).options.ads, AdsChoice::Off);
    EXPECT_FALSE(parseCommandLine({}).options.adsGameId);

    auto local = parseCommandLine({"--ads", "local", "--ads-game-id", "7654321"});
    EXPECT_EQ(local.error, "");
    EXPECT_EQ(local.options.ads, AdsChoice::Local);
    EXPECT_EQ(local.options.adsGameId, "7654321");

    // The identifier is the service's to judge: a bad one still runs, without adverts.
    auto bad = parseCommandLine({"--ads-game-id", "12ab", "--ads", "local"});
    EXPECT_EQ(bad.error, "");
    EXPECT_EQ(bad.options.adsGameId, "12ab");

    // A repeated option isn't an error; the later value replaces the earlier one.
    auto last = parseCommandLine({"--ads", "local", "--ads", "off"});
    EXPECT_EQ(last.error, "");
    EXPECT_EQ(last.options.ads, AdsChoice::Off);
}

TEST(AdsOptions, ErrorsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An option name is not taken as the value of the option before it. The last three rows are
    // sound word by word and fail on the combination.
    const Case cases[] = {
        {{"--ads"}, "--ads needs a value"},
        {{"--ads", "on"}, "--ads needs off or local, got \"on\""},
        {{"--ads", "LOCAL"}, "--ads needs off or local, got \"LOCAL\""},
        {{"--ads", "--headless"}, "--ads needs a value, got the option \"--headless\""},
        {{"--ads-game-id"}, "--ads-game-id needs a value"},
        {{"--ads-game-id", "1234567"}, "--ads-game-id is for --ads local"},
        {{"--ads", "off", "--ads-game-id", "1234567"}, "--ads-game-id is for --ads local"},
        {{"--headless", "--ads", "local"}, "--ads local needs a window"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.args);
        // Looks for the text anywhere in the error, so wording around it may change. The message
        // prints the first argument, so a case needs at least one.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
    EXPECT_NE(usage().find("--ads off|local"), std::string::npos);
    EXPECT_NE(usage().find("--ads-game-id DIGITS"), std::string::npos);
}

} // namespace
} // namespace hf
