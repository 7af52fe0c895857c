#include "device_required.h"
#include "platform/text/detail/utf8.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hf {
namespace {

constexpr float kPixel = 1.01f; // positions are snapped to whole pixels

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        if (fonts.faceCount() < 2)
            HF_DEVICE_MISSING("the Latin and CJK faces are not installed (fonts-dejavu-core, "
                              "fonts-noto-cjk)");
    }

    TextLayout lay(std::string_view text,
                   Rect box,
                   std::string_view alignment = "upperLeft",
                   bool wrap = true,
                   float size = 20) {
        return layoutText(fonts, atlas, text, size, box, alignment, wrap);
    }

    // The characters each line draws (spaces draw nothing), as UTF-32.
    static std::vector<std::u32string> lineTexts(const TextLayout& layout) {
        std::vector<std::u32string> out;
        for (const auto& line : layout.lines) {
            std::u32string s;
            for (std::size_t i = 0; i < line.quadCount; ++i)
                s += layout.quads[line.firstQuad + i].codepoint;
            out.push_back(s);
        }
        return out;
    }

    static void expectQuadsInside(const TextLayout& layout, Rect box) {
        for (const auto& q : layout.quads) {
            EXPECT_GE(q.rect.x, box.x - kPixel) << "U+" << std::hex << unsigned(q.codepoint);
            EXPECT_LE(q.rect.x + q.rect.width, box.x + box.width + kPixel)
                << "U+" << std::hex << unsigned(q.codepoint);
        }
    }

    FontLibrary fonts;
    GlyphAtlas atlas;
};

TEST_F(Layout, AlignmentPlacesTheTextInTheBox) {
    const Rect box{100, 50, 400, 200};
    struct Case {
        const char* alignment;
        float x; // where the text's block is expected: 0 left, 0.5 centred, 1 right of the box
        float y;
    };
    const Case cases[] = {
        {"upperLeft", 0, 0},      {"upperCenter", 0.5f, 0}, {"upperRight", 1, 0},
        {"middleLeft", 0, 0.5f},  {"left", 0, 0.5f},        {"center", 0.5f, 0.5f},
        {"middleRight", 1, 0.5f}, {"right", 1, 0.5f},       {"lowerLeft", 0, 1},
        {"lowerCenter", 0.5f, 1}, {"lowerRight", 1, 1},     {"no such alignment", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        const TextLayout layout = lay("Start game", box, c.alignment);
        ASSERT_EQ(layout.lines.size(), 1u);
        const Rect& b = layout.bounds;
        EXPECT_GT(b.width, 60.0f);
        EXPECT_NEAR(b.x, box.x + (box.width - b.width) * c.x, kPixel);
        EXPECT_NEAR(b.y, box.y + (box.height - b.height) * c.y, kPixel);
        // The glyphs sit in that block.
        float low = 1e9f, high = -1e9f;
        for (const auto& q : layout.quads) {
            low = std::min(low, q.rect.x);
            high = std::max(high, q.rect.x + q.rect.width);
            EXPECT_GE(q.rect.y, b.y - kPixel);
            EXPECT_LE(q.rect.y + q.rect.height, b.y + b.height + kPixel);
        }
        EXPECT_NEAR(low, b.x, 3.0f);
        EXPECT_NEAR(high, b.x + b.width, 3.0f);
    }
}

TEST_F(Layout, WrappingBreaksAtSpacesAndKeepsLinesInsideTheBox) {
    const std::string text = "To open the map, please watch the advertisement.";
    std::vector<std::string> written;
    std::vector<std::u32string> words;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        written.push_back(text.substr(at, space - at));
        words.push_back(decodeUtf8(written.back()));
        at = space + 1;
    }
    ASSERT_LT(lay("advertisement.", {0, 0, 1000, 100}).size.x, 180.0f);
    for (float width : {180.0f, 240.0f, 330.0f}) {
        SCOPED_TRACE(width);
        const Rect box{10, 10, width, 300};
        const TextLayout layout = lay(text, box);
        EXPECT_GT(layout.lines.size(), 1u);
        expectQuadsInside(layout, box);
        // Each line holds whole words, in order, and none is lost.
        const std::vector<std::u32string> lines = lineTexts(layout);
        std::size_t next = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u32string& line = lines[i];
            EXPECT_LE(layout.lines[i].width, width);
            std::u32string joined;
            std::string lineText; // the line's words as the text has them
            while (next < words.size() && joined.size() < line.size()) {
                lineText += (lineText.empty() ? "" : " ") + written[next];
                joined += words[next++];
            }
            EXPECT_EQ(joined, line) << "a word was split";
            // The space the text broke at is not carried over: the line starts with its first
            // word at the box's edge and is as wide as its words alone.
            const TextLayout alone = lay(lineText, box, "upperLeft", false);
            ASSERT_FALSE(alone.quads.empty());
            EXPECT_NEAR(layout.lines[i].width, alone.lines[0].width, kPixel) << lineText;
            EXPECT_NEAR(layout.quads[layout.lines[i].firstQuad].rect.x, alone.quads[0].rect.x,
                        kPixel)
                << lineText;
        }
        EXPECT_EQ(next, words.size());
    }
    // Without wrapping it stays on one line, wider than the box.
    const TextLayout single = lay(text, {10, 10, 120, 300}, "upperLeft", false);
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_GT(single.size.x, 120.0f);
}

TEST_F(Layout, AWordWiderThanTheBoxIsBrokenBetweenCharacters) {
    const Rect box{0, 0, 40, 300};
    const TextLayout layout = lay("Einstellungen", box);
    EXPECT_GT(layout.lines.size(), 2u);
    expectQuadsInside(layout, box);
    std::u32string all;
    for (const auto& line : lineTexts(layout)) all += line;
    EXPECT_EQ(all, U"Einstellungen");

    // A word that fills its line keeps the closing mark after it at the line's end, and the space
    // after the mark does not start the next line.
    const TextLayout word = lay("Einstellungen", {0, 0, 1000, 100}, "upperLeft", false);
    const TextLayout next = lay("Ende", {0, 0, 1000, 100}, "upperLeft", false);
    const Rect full{0, 0, word.lines.at(0).width, 300};
    const TextLayout broken = lay("Einstellungen. Ende", full);
    EXPECT_EQ(lineTexts(broken), (std::vector<std::u32string>{U"Einstellungen.", U"Ende"}));
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_NEAR(broken.lines[1].width, next.lines.at(0).width, kPixel);
    EXPECT_NEAR(broken.quads.at(broken.lines[1].firstQuad).rect.x, next.quads.at(0).rect.x, kPixel);
}

TEST_F(Layout, LineBreaksInTheTextStartNewLines) {
    struct Case {
        const char* text;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"one\ntwo", {U"one", U"two"}},
        {"one\r\ntwo", {U"one", U"two"}},
        {"one\rtwo", {U"one", U"two"}}, // a lone carriage return breaks too
        {"one\r\rtwo", {U"one", U"", U"two"}},
        {"one\n\r\ntwo", {U"one", U"", U"two"}},
        {"one\n\ntwo", {U"one", U"", U"two"}},
        {"one\n", {U"one", U""}},
        {"\n", {U"", U""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = lay(c.text, {0, 0, 500, 300}, "upperLeft", false);
        EXPECT_EQ(lineTexts(layout), c.lines);
        for (std::size_t i = 1; i < layout.lines.size(); ++i)
            EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline, layout.lineHeight,
                        kPixel);
        for (const auto& line : layout.lines) EXPECT_EQ(line.x, 0.0f);
    }
    EXPECT_EQ(lay("", {0, 0, 500, 300}).size, Vec2(0.0f));
}

TEST_F(Layout, CjkTextWrapsBetweenCharactersButNotBeforeClosingMarks) {
    // Small kana, the long-vowel mark and full stops never start a line.
    const std::u32string noLineStart = U"ーっッ。、.";
    const std::string texts[] = {"あなたの車を修理するための3つのコンポーネントを見つける",
                                 "第1章の終わり.", "えっ…どうやってピザが欲しいの"};
    for (const auto& text : texts) {
        const std::u32string chars = decodeUtf8(text);
        for (float width = 70; width < 420; width += 13) {
            SCOPED_TRACE(text + " in " + std::to_string(width));
            const Rect box{0, 0, width, 1000};
            const TextLayout layout = lay(text, box);
            expectQuadsInside(layout, box);
            std::u32string all;
            for (const auto& line : lineTexts(layout)) {
                ASSERT_FALSE(line.empty());
                if (!all.empty()) {
                    EXPECT_EQ(noLineStart.find(line.front()), std::u32string::npos)
                        << "a line starts with U+" << std::hex << unsigned(line.front());
                }
                all += line;
            }
            EXPECT_EQ(all, chars);
        }
    }
    // A narrow box splits a Japanese phrase with no spaces into several lines.
    EXPECT_GE(lay("ゲームをスタート", {0, 0, 70, 200}).lines.size(), 3u);
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"Łódź 設定 😀", U"Łódź 設定 😀"},
        {"a\xFF"
         "b",
         {U'a', R, U'b'}},
        {"\xE2\x82", {R}}, // cut short at the end
        {"\xE2\x82"
         "a",
         {R, U'a'}}, // cut short before a letter
        {"\xF0\x9F\x98", {R}},
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},        // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // beyond U+10FFFF
        {"\x80\x80", {R, R}},               // stray continuation bytes
        {std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.decoded) << c.bytes;
}

TEST_F(Layout, BadBytesDrawAsReplacementCharacters) {
    const TextLayout layout = lay("Pa\xC3use \xF0\x9F", {0, 0, 300, 100});
    std::u32string drawn = lineTexts(layout).at(0);
    EXPECT_EQ(drawn, (std::u32string{U'P', U'a', kReplacementCharacter, U'u', U's', U'e',
                                     kReplacementCharacter}));
}

TEST_F(Layout, DegenerateSizesAndBoxesDoNotBreakLayout) {
    EXPECT_TRUE(lay("Exit", {0, 0, 100, 50}, "center", true, 0).quads.empty());
    EXPECT_TRUE(lay("Exit", {0, 0, 100, 50}, "center", true, std::nanf("")).quads.empty());
    EXPECT_EQ(lay("Exit", {0, 0, 100, 50}, "center", true, 1e9f).pixelSize, kMaxTextPixelSize);
    // A box of no width puts one character on each line, closing marks hanging after theirs; the
    // spaces at a break make no line of their own.
    EXPECT_EQ(lay("Exit", {0, 0, 0, 50}).lines.size(), 4u);
    EXPECT_EQ(lineTexts(lay("ab. cd", {0, 0, 0, 50})),
              (std::vector<std::u32string>{U"a", U"b.", U"c", U"d"}));
}

} // namespace
} // namespace hf
