/*
 * Reads one JSON document full of faults and compares the whole list of error lines, in order,
 * along with the values handed back. Each reading call returns something usable even when it
 * reports a fault, and the reader adds to the caller's list without clearing it.
 */
#include "platform/core/recipe_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

// Words a range for the reader's messages. The casts drop fractions, so it suits whole bounds: 0
// and 5 give "not in 0-5".
std::string plainRange(float min, float max) {
    return "not in " + std::to_string(static_cast<int>(min)) + "-" +
           std::to_string(static_cast<int>(max));
}

// One pass names every fault, each at its own path, and reading goes on with safe values; the
// recipes' own tests only look at the first line.
TEST(RecipeReader, CollectsEveryFaultInOnePass) {
    const auto doc = nlohmann::json::parse(
        R"({"whole": 1.5, "far": 9, "pair": [1], "list": [1, "x", 2], "odd": 0})");
    std::vector<std::string> errors{"earlier line"};
    RecipeReader r("r.json", errors, plainRange);
    // 1.5 is not whole and 9 is above 5; both fall back to the lower bound, 0.
    EXPECT_EQ(r.integer(doc, "", "whole", 0, 5), 0);
    EXPECT_EQ(r.integer(doc, "", "far", 0, 5), 0);
    // A list of the wrong length is replaced as a whole, here by the lower bound 3 twice. In the
    // next one only the bad element is replaced, so 1 and 2 stay around a 0.
    EXPECT_EQ(r.numbers(doc["pair"], "/pair", 2, 3, 4, "a pair"), (std::vector<float>{3, 3}));
    EXPECT_EQ(r.numbers(doc["list"], "/list", 3, 0, 5, "a triple"), (std::vector<float>{1, 0, 2}));
    EXPECT_EQ(r.requiredNumber(doc, "", "gone", 2, 3), 2);
    // An optional key may be absent: the default comes back and no error line is added.
    EXPECT_EQ(r.number(doc, "", "absent", 0, 1, 0.5f), 0.5f);
    r.onlyKeys(doc, "", {"whole", "far", "pair", "list"});
    r.error("", "the document itself");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "earlier line",
                          "r.json: /whole: expected a whole number, got 1.5",
                          "r.json: /far: not in 0-5, got 9",
                          "r.json: /pair: expected a pair, got [1]",
                          "r.json: /list/1: expected a number, got \"x\"",
                          "r.json: /gone: missing",
                          "r.json: /odd: unknown key \"odd\"",
                          "r.json: /: the document itself",
                      }));
}

} // namespace
} // namespace hf
