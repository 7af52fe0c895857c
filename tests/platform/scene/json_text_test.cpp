/*
 * Checks that parseJsonText refuses bad text with a single error line giving the file, the JSON
 * path and the reason, and that it accepts text which only looks bad. A table of cases feeds one
 * parameterized test, which compares the whole line or just its start. The plain tests after it
 * cover input at the allowed limits, the float range check of isFiniteFloat, and the shortened
 * value text that shortDump makes for messages.
 */
#include "platform/core/json_file.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

struct TextCase {
    // Printed on failure, since the generated test names hold nothing but the case number.
    const char* what;
    std::string text;
    std::string expected; // the whole error line, or its start when it ends in "..."
};

// Arrays inside each other: nested(2) is "[[]]".
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class JsonTextRefusal : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextRefusal, NamesTheFileThePathAndTheReason) {
    const TextCase& c = GetParam();
    std::vector<std::string> errors;
    EXPECT_FALSE(parseJsonText(c.text, "x.json", errors)) << c.what;
    // Stops the test on any other count, because errors[0] is read below.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    const std::string& expected = c.expected;
    // The length check comes first because size() - 3 is unsigned and would wrap on a shorter
    // string. The rfind at position 0 can match nowhere but the start, which makes it a prefix
    // test.
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
        EXPECT_EQ(errors[0].rfind(expected.substr(0, expected.size() - 3), 0), 0u)
            << c.what << ": " << errors[0];
    else
        EXPECT_EQ(errors[0], expected) << c.what;
}

// Path of nested first elements. "/objects/1/deep" is already 3 steps, so 61 zeros bring that case
// to the same 64 as the case of bare brackets.
std::string deepPath(std::size_t zeros) {
    std::string out;
    for (std::size_t i = 0; i < zeros; ++i) out += "/0";
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    JsonTextRefusal,
    ::testing::Values(
        TextCase{"number past a double", R"({"a": [1, 1e400]})",
                 "x.json: /a/1: the number 1e400 is out of range"},
        TextCase{"negative number past a double", R"({"a": {"b/c": -2e999}})",
                 "x.json: /a/b~1c: the number -2e999 is out of range"},
        TextCase{"a hundred thousand brackets", nested(100000),
                 "x.json: " + deepPath(64) + ": nested deeper than 64 levels"},
        TextCase{"too deep under keys",
                 R"({"objects": [{"id": "a"}, {"deep": )" + nested(70) + "}]}",
                 "x.json: /objects/1/deep" + deepPath(61) + ": nested deeper than 64 levels"},
        TextCase{"brackets inside strings do not count", R"({"a": ")" + nested(100) + R"(", )",
                 "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"truncated", R"({"a": [1, 2)",
                 "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"empty", "", "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"bad UTF-8", "{\"a\": \"\xff\"}",
                 "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"trailing garbage", "{} x", "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"NaN literal", R"({"a": NaN})",
                 "x.json: /: not valid JSON (syntax error at byte ..."},
        TextCase{"key twice at the top", R"({"a": 1, "b": 2, "a": 3})",
                 "x.json: /a: the key \"a\" is given twice in one object"},
        TextCase{"key twice deep down",
                 R"({"objects": [{"id": "a"}, {"id": "b", "components": [{"type": "Text",
                     "text": "x", "type": "Image"}]}]})",
                 "x.json: /objects/1/components/0/type: the key \"type\" is given twice in one "
                 "object"},
        TextCase{"the same key spelt with an escape", R"({"id": 1, "\u0069d": 2})",
                 "x.json: /id: the key \"id\" is given twice in one object"},
        TextCase{"a key with a slash, twice", R"({"a/b": 1, "a/b": 2})",
                 "x.json: /a~1b: the key \"a/b\" is given twice in one object"},
        TextCase{"broken text is the parser's to name, duplicates or not", R"({"a": 1, "a": )",
                 "x.json: /: not valid JSON (syntax error at byte ..."}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        return "case" + std::to_string(info.index);
    });

TEST(JsonText, NestingUpToTheLimitAndTinyNumbersAreAccepted) {
    std::vector<std::string> errors;
    EXPECT_TRUE(parseJsonText(nested(kMaxJsonDepth), "x.json", errors));
    // Underflow is no error: the parser reads 1e-400 as zero.
    EXPECT_TRUE(parseJsonText(R"({"a": 1e-400, "b": "1e400"})", "x.json", errors));
    // The message is built only when the check fails, and then the list has a first entry to read.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST(JsonText, OneKeyInManyObjectsIsNoDuplicate) {
    std::vector<std::string> errors;
    // "id" stands in the outer object, in two siblings, at two levels under "o" and inside a
    // string, but at most once as a key of any one object.
    EXPECT_TRUE(parseJsonText(
        R"({"id": "a", "objects": [{"id": "a", "s": "id: x"}, {"id": "a"}], "o": {"id": {"id": 1}}})",
        "x.json", errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST(JsonText, FloatsMustStayFiniteAfterConversion) {
    EXPECT_TRUE(isFiniteFloat(nlohmann::json(3.0e38)));
    // The largest float is about 3.4e38, so 1e308 is finite as a double and becomes infinite as a
    // float. The 3.0e38 above still fits.
    EXPECT_FALSE(isFiniteFloat(nlohmann::json(1e308)));
    EXPECT_FALSE(isFiniteFloat(nlohmann::json(-1e39)));
    EXPECT_FALSE(isFiniteFloat(nlohmann::json("1")));
}

TEST(JsonText, LongEchoesAreCutOnACharacterBoundary) {
    EXPECT_EQ(shortDump(nlohmann::json::array({1, 2})), "[1,2]");
    // The opening quote puts the two-byte characters at odd offsets: 1-2, 3-4 and so on up to
    // 79-80. A plain cut after 80 bytes (83 less the dots) would keep byte 79, the first half of a
    // character.
    std::string text = "\"";
    for (int i = 0; i < 100; ++i) text += "\xc3\xa9"; // é
    text += "\"";
    const std::string cut = shortDump(nlohmann::json::parse(text));
    EXPECT_LE(cut.size(), 83u);
    // Needed before the next lines, where size() - 4 would wrap on a shorter string.
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // The character before the dots is whole.
    EXPECT_NE(static_cast<unsigned char>(cut[cut.size() - 4]), 0xc3);
}

} // namespace
} // namespace hf
