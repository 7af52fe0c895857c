// Every interface text must draw with the faces the game finds: a missing glyph still draws a box,
// so coverage is checked against the faces' character maps.
#include "device_required.h"
#include "frontend/menu_texts.h"
#include "hud/level_texts.h"
#include "platform/core/log.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hf {
namespace {

// The coverage test loops over this list, so a new text set is checked only once it is added here.
constexpr std::array<TextSet, 7> kSets{TextSet::English, TextSet::Russian, TextSet::German,
                                       TextSet::French,  TextSet::Polish,  TextSet::Japanese,
                                       TextSet::Korean};

// Each entry starts with a space so the list can follow the word "lacks" directly; é gives "
// U+00E9". Even eight hex digits need only 12 bytes with the prefix and terminator, so 16 is
// enough.
std::string codepoints(const std::vector<char32_t>& cps) {
    std::string out;
    char buffer[16];
    for (char32_t c : cps) {
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// N is deduced because the menu and level tables may differ in length.
template <std::size_t N>
std::vector<std::string_view> strings(const std::array<InterfaceText, N>& table, TextSet set) {
    std::vector<std::string_view> out;
    for (const InterfaceText& row : table) out.push_back(row.words.in(set));
    return out;
}

// Every "text" value the scene files author.
void collectSceneTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A "text" key that holds an object or array is not collected itself but is still
            // searched below. Recursing into a plain string does nothing, as neither branch takes
            // it.
            if (key == "text" && value.is_string()) out.push_back(value.get<std::string>());
            collectSceneTexts(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) collectSceneTexts(value, out);
    }
}

// Opens the default faces afresh for each test and checks first that at least two were found,
// since the tests below refer to faces 0 and 1.
class InstalledFonts : public ::testing::Test {
protected:
    void SetUp() override {
        if (fonts.faceCount() < 2)
            HF_DEVICE_MISSING("the Latin and CJK faces are not installed (fonts-dejavu-core, "
                              "fonts-noto-cjk); found "
                              << fonts.faceCount() << " face(s)");
    }
    // Must be declared before fonts, which receives its address: members are built in this order
    // and destroyed in reverse, so the log outlives the library.
    Log log;
    FontLibrary fonts{&log};
};

TEST_F(InstalledFonts, EveryInterfaceTextOfEverySetHasItsGlyphs) {
    for (std::size_t set = 0; set < kSets.size(); ++set) {
        // Menu and level texts are joined into one list per set, so a failure names the set by its
        // index in kSets and quotes the text.
        std::vector<std::string_view> texts = strings(kMenuTexts, kSets[set]);
        const std::vector<std::string_view> level = strings(kLevelTexts, kSets[set]);
        texts.insert(texts.end(), level.begin(), level.end());
        for (std::string_view text : texts)
            EXPECT_EQ(fonts.missingGlyphs(text), std::vector<char32_t>{})
                << "set " << set << ", \"" << text << "\" lacks"
                << codepoints(fonts.missingGlyphs(text));
    }
}

TEST_F(InstalledFonts, EveryTextAuthoredInTheScenesHasItsGlyphs) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(HF_ASSETS_DIR "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON makes parse throw, which fails the test, so a broken scene cannot pass as
        // one without texts.
        collectSceneTexts(nlohmann::json::parse(in), texts);
    }
    // Without this the loop below would pass without checking anything if the folder held no
    // texts.
    ASSERT_FALSE(texts.empty());
    for (const auto& text : texts)
        EXPECT_EQ(fonts.missingGlyphs(text), std::vector<char32_t>{})
            << "\"" << text << "\" lacks" << codepoints(fonts.missingGlyphs(text));
}

// faceFor returns an index, so the two roles are asserted first; the 0 and 1 below mean nothing if
// the order changes. The first row mixes Latin, Polish and Cyrillic letters, the second kanji,
// kana and hangul.
TEST_F(InstalledFonts, EachScriptIsDrawnByTheFaceMadeForIt) {
    ASSERT_EQ(fonts.faceInfo(0).role, "latin");
    ASSERT_EQ(fonts.faceInfo(1).role, "cjk");
    for (char32_t c : {U'A', U'ł', U'ę', U'Ж', U'ü', U'é'}) EXPECT_EQ(fonts.faceFor(c), 0);
    for (char32_t c : {U'設', U'の', U'ポ', U'게', U'설'}) EXPECT_EQ(fonts.faceFor(c), 1);
}

TEST_F(InstalledFonts, ACharacterNoFaceHasIsReportedOnceAndStillLaysOut) {
    // U+0378 is unassigned; U+E000 is private use. Neither face maps them.
    const std::string text = "a\u0378b\u0378\uE000\n";
    EXPECT_FALSE(fonts.covers(U'\u0378'));
    // U+0378 occurs twice in the text but is listed once, in order of first appearance, and the
    // newline is not counted as missing.
    EXPECT_EQ(fonts.missingGlyphs(text), (std::vector<char32_t>{U'\u0378', U'\uE000'}));
    GlyphAtlas atlas;
    // Five quads come from a, U+0378, b, U+0378 and U+E000; the newline adds none.
    const TextLayout layout = layoutText(fonts, atlas, text, 20, {0, 0, 400, 100}, "center");
    EXPECT_EQ(layout.quads.size(), 5u); // the missing ones draw as the first face's box
}

} // namespace
} // namespace hf
