// Every text the level's interface writes, in each of the seven sets, chosen by the system
// language; and every one of them drawable with the fonts the game finds.
#include "device_required.h"
#include "frontend/menu_texts.h"
#include "hud/level_texts.h"
#include "hud_range.h"
#include "platform/core/log.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

#include <cstdio>
#include <vector>

namespace hf::testing {
namespace {

// The hud range's objects and the level's slots they show.
const std::pair<const char*, std::string_view> kShownBy[] = {{"pauseTitle", "textPause"},
                                                             {"continueButton", "continuePlay"},
                                                             {"settingsButton", "settings"},
                                                             {"settingsTitle", "settings2"},
                                                             {"exitButton", "Exit"},
                                                             {"speedLabel", "SpeedSens"},
                                                             {"backButton", "Back"},
                                                             {"zoneNotice", "exitToZone"},
                                                             {"pizzaNotice", "pizza"},
                                                             {"handsNotice", "hantzanyato"},
                                                             {"deathTitle", "Death"},
                                                             {"deathRestart", "Restart"},
                                                             {"endExit", "Exit3"},
                                                             {"chapterTitle", "glava1"},
                                                             {"chapterRestart", "restart"},
                                                             {"loadingCaption", "loading2"},
                                                             {"rulesTitle", "pravilo"},
                                                             {"rulesTask", "naidite"},
                                                             {"rulesLever", "rulesLever"},
                                                             {"mouseLookLabel", "mouseLookLabel"},
                                                             {"rulesContinue", "continue1"},
                                                             {"adQuestion", "posmotrite"},
                                                             {"adYes", "Yes"},
                                                             {"adNo", "No"}};

// Walks the table and returns the words of the first row with this slot. The result is a view, not
// a copy. An unknown slot is reported without ending the test: the caller gets empty text and goes
// on to its next object.
std::string_view levelText(std::string_view slot, TextSet set) {
    for (const InterfaceText& row : kLevelTexts)
        if (row.slot == slot) return row.words.in(set);
    // FAIL and the ASSERT macros return without a value, so a function that must return a view can
    // only use the non-fatal kind.
    ADD_FAILURE() << "no level text shows " << slot;
    return {};
}

// One system language to start a game in, with the set its interface must then show. The marks are
// literals because levelText takes its expected words from the table itself, so a slip in the
// table would go unnoticed there.
struct Language {
    const char* code;
    TextSet set;
    // Texts of this set, as the table gives them, that another set or a slip would get wrong.
    std::vector<std::pair<const char*, const char*>> marks;
};

// Nine codes cover the seven sets, since "uk" and "be" share the Russian one. The marks name
// objects, not slots: "chapterRestart" is the object that shows slot "restart", and "endExit" the
// one that shows "Exit3".
const Language kLanguages[] = {
    {"en", TextSet::English, {{"pizzaNotice", "Eh ... How I want pizza"}, {"adNo", "NO"}}},
    {"ru", TextSet::Russian, {{"pizzaNotice", "Эх... Как хочется пиццы"}, {"adYes", "Да"}}},
    {"uk", TextSet::Russian, {{"deathTitle", "ВЫ ПОГИБЛИ"}, {"chapterRestart", "Рестарт"}}},
    {"be", TextSet::Russian, {{"deathRestart", "РЕСТАРТ"}, {"adNo", "Нет"}}},
    {"de", TextSet::German, {{"settingsButton", "die Einstellungen"}, {"adNo", "NEIN"}}},
    {"fr", TextSet::French, {{"backButton", "Dos"}, {"adNo", "non"}}},
    {"pl", TextSet::Polish, {{"deathRestart", "RESTART"}, {"chapterRestart", "Uruchom ponownie"}}},
    {"ja", TextSet::Japanese, {{"chapterTitle", "第1章の終わり."}, {"adNo", "いいえ"}}},
    {"ko", TextSet::Korean, {{"chapterTitle", "1 장 끝"}, {"adNo", "아니"}}},
    // Outside the nine, and unknown: English.
    {"es", TextSet::English, {{"pauseTitle", "Pause"}, {"adYes", "YES"}}},
    {"", TextSet::English, {{"exitButton", "Exit"}, {"endExit", "Exit"}}},
};

// Opens the scene once per language and compares each object in kShownBy with its slot's words,
// then the marks with their literals.
TEST(LevelTexts, EverySlotShowsTheSystemLanguagesSet) {
    // A row added to kLevelTexts needs an object in kShownBy as well. Without one the counts
    // differ and the test stops here, before a game is opened.
    ASSERT_EQ(std::size(kShownBy), kLevelTexts.size()) << "a slot the hud range does not show";
    for (const auto& language : kLanguages) {
        // The language is handed over at construction, so each one gets a game of its own.
        HudRange s(language.code);
        s.play("wait 1");
        // One dump serves both loops, so all the words compared come from the same frame.
        const auto d = s.dump();
        for (const auto& [id, slot] : kShownBy)
            EXPECT_EQ(dumpedField(d, id, "Text", "text"),
                      std::string(levelText(slot, language.set)))
                << id << " in \"" << language.code << "\"";
        for (const auto& [id, expected] : language.marks)
            EXPECT_EQ(dumpedField(d, id, "Text", "text"), expected)
                << id << " in \"" << language.code << "\"";
    }
}

// The rules name both ways out, a sentence each, and the mouse-look setting has its words: in each
// set its own, none left in another set's words.
TEST(LevelTexts, TheRulesAndTheMouseLookSettingHaveTheirOwnWordsInEverySet) {
    // The two rules and the setting's label are rows of the level's table, found by slot. The
    // switch's two states are Translations of their own and are added by name.
    const Translations rows[] = {kLevelTexts[rowOf(kLevelTexts, "naidite")].words,
                                 kLevelTexts[rowOf(kLevelTexts, "rulesLever")].words,
                                 kLevelTexts[rowOf(kLevelTexts, "mouseLookLabel")].words, kOnWords,
                                 kOffWords};
    for (const Translations& words : rows) {
        for (TextSet set : kTextSets) {
            for (TextSet other : kTextSets) {
                // Takes each pair of sets once and no set with itself: seven sets make 21 pairs
                // for each of the five rows.
                if (set >= other) continue;
                EXPECT_NE(words.in(set), words.in(other))
                    << words.en << ": sets " << static_cast<int>(set) << " and "
                    << static_cast<int>(other);
            }
        }
    }
    // If both states read the same in some language, a tap on the switch would change nothing the
    // player can see.
    for (TextSet set : kTextSets) EXPECT_NE(kOnWords.in(set), kOffWords.in(set));
}

TEST(LevelTexts, LoadingCaptionIsWrittenThroughLoading1IntoLoading2) {
    HudRange s("de");
    s.play("wait 1");
    // Compares the objects, not their words: the loading1 field and the slot "loading2" must lead
    // to the same text. The next check then reads the German caption off the screen object.
    EXPECT_EQ(s.hud().loading1.get(), s.hud().text("loading2").get());
    EXPECT_EQ(s.text("loadingCaption"), "Wird geladen");
}

// Asks textSetFor directly, with no game running. For "es" it gives no set at all, so the English
// that a Spanish game shows is chosen by whoever calls it, not by this function.
TEST(LevelTexts, UkrainianAndBelarusianReadTheRussianSetWhole) {
    for (const char* code : {"uk", "be"}) EXPECT_EQ(textSetFor(code), TextSet::Russian) << code;
    EXPECT_EQ(textSetFor("es"), std::nullopt);
}

// Uses a plain Session, since these words belong to the menu scene and not to the hud range. The
// "no" is read from the label after a frame of play, while the "yes" is checked in the table only.
TEST(MenuTexts, JapaneseNoIsANoAndNotANumber) {
    Session s("ja");
    s.open("menu");
    s.play("wait 1");
    EXPECT_EQ(dumpedField(s.dump(), "noLabel", "Text", "text"), "いいえ");
    EXPECT_EQ(kMenuTexts[rowOf(kMenuTexts, "yest")].words.ja, "はい");
}

// Lists code points for a failure message. Each has a space before it, so the list can follow the
// word "lacks" directly, and an empty list adds nothing.
std::string codepoints(const std::vector<char32_t>& cps) {
    std::string out;
    char buffer[16];
    for (char32_t c : cps) {
        // Pads to four hex digits and lets longer ones run on: 0xE9 gives " U+00E9", 0x1F355 gives
        // " U+1F355". Eight digits, the most a value can have, need 12 bytes with the prefix and
        // the final zero, so 16 are enough.
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// Gathers the words of both tables and the switch's states, set by set, then asks two things of
// each text: that the fonts have all its characters, and that laying it out yields something to
// draw.
TEST(InterfaceTexts, EveryTextOfEverySetLaysOutWithoutAMissingGlyph) {
    Log log;
    FontLibrary fonts(&log);
    // With a face missing, the checks below would fail because of the machine's fonts and not
    // because of the texts.
    if (fonts.faceCount() < 2)
        HF_DEVICE_MISSING("the Latin and CJK faces are not installed (fonts-dejavu-core, "
                          "fonts-noto-cjk); found "
                          << fonts.faceCount() << " face(s)");
    // One atlas takes the glyphs of all seven sets in turn.
    GlyphAtlas atlas;
    for (TextSet set : kTextSets) {
        std::vector<std::string_view> texts;
        for (const InterfaceText& row : kMenuTexts) texts.push_back(row.words.in(set));
        for (const InterfaceText& row : kLevelTexts) texts.push_back(row.words.in(set));
        // The switch's states are not reached by the two table loops, so they are added here.
        for (const Translations& words : {kOnWords, kOffWords}) texts.push_back(words.in(set));
        for (std::string_view text : texts) {
            // The message is built only on failure, so the second missingGlyphs call costs nothing
            // when the text is complete.
            EXPECT_EQ(fonts.missingGlyphs(text), std::vector<char32_t>{})
                << "set " << static_cast<int>(set) << ": \"" << text << "\" lacks"
                << codepoints(fonts.missingGlyphs(text));
            const TextLayout layout =
                layoutText(fonts, atlas, text, 24, {0, 0, 2000, 100}, "center");
            // An empty text lacks no glyph and passes the check above; having no quads gives it
            // away here.
            EXPECT_FALSE(layout.quads.empty()) << text;
        }
    }
}

} // namespace
} // namespace hf::testing
