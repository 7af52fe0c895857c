// Every interface text must draw with the faces the game finds: a missing glyph still draws a box,
// so coverage is checked against the faces' character maps.
#include "device_required.h"
#include "hud/interface_texts.h"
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

// The texts the level script writes into its interface, one row per text set, in TextSet order.
// Slots: textPause, continuePlay, settings, settings2, Exit, SpeedSens, Back, exitToZone, pizza,
// hantzanyato, Death, Restart, Exit3, glava1, restart, loading2, pravilo, naidite, continue1,
// posmotrite, Yes, No
constexpr std::array<std::array<std::string_view, 22>, 7> kLevelTexts{{
    // English
    {"Pause",
     "Continue",
     "Settings",
     "Settings",
     "Exit",
     "View speed",
     "Back",
     "I don't need to go there.",
     "Eh ... How I want pizza",
     "My hands are busy.",
     "YOU ARE DEAD",
     "RESTART",
     "Exit",
     "End of Chapter 1.",
     "Restart",
     "Loading",
     "Rules of the game:",
     "Find 3 components to fix your car.",
     "Continue",
     "To open the map, please watch the advertisement.",
     "YES",
     "NO"},
    // Russian
    {"Пауза",
     "Продолжить",
     "Настройки",
     "Настройки",
     "Выход",
     "Скорость обзора",
     "Назад",
     "Мне туда не надо.",
     "Эх... Как хочется пиццы",
     "Мои руки заняты.",
     "ВЫ ПОГИБЛИ",
     "РЕСТАРТ",
     "Выход",
     "Конец 1 главы.",
     "Рестарт",
     "Загрузка",
     "Правила игры:",
     "Найдите 3 компонента для починки автомобиля.",
     "Продолжить",
     "Чтобы открыть карту, пожалуйста посмотрите рекламу.",
     "Да",
     "Нет"},
    // German
    {"Pause",
     "Fortsetzen",
     "die Einstellungen",
     "die Einstellungen",
     "Ausgang",
     "Geschwindigkeit anzeigen",
     "Zurück",
     "Ich muss nicht dorthin gehen.",
     "Eh ... wie ich Pizza will",
     "Meine Hände sind beschäftigt.",
     "DU BIST TOT",
     "NEU STARTEN",
     "Ausgang",
     "Ende von Kapitel 1.",
     "Neu starten",
     "Wird geladen",
     "Spielregeln:",
     "Finden Sie 3 Komponenten, um Ihr Auto zu reparieren.",
     "Fortsetzen",
     "Um die Karte zu öffnen, sehen Sie sich bitte die Anzeige an.",
     "JA",
     "NEIN"},
    // French
    {"Pause",
     "Continuer",
     "Paramètres",
     "Paramètres",
     "Sortir",
     "Afficher la vitesse",
     "Dos",
     "Je n'ai pas besoin d'y aller.",
     "Eh ... comme je veux de la pizza",
     "Mes mains sont occupées.",
     "TU ES MORT",
     "REDÉMARRER",
     "Sortir",
     "Fin du chapitre 1.",
     "Redémarrer",
     "Chargement",
     "Règles du jeu:",
     "Trouvez 3 composants pour réparer votre voiture.",
     "Continuer",
     "Pour ouvrir la carte, veuillez regarder l'annonce.",
     "Oui",
     "non"},
    // Polish
    {"Wstrzymaj",
     "Kontynuuj",
     "Ustawienia",
     "Ustawienia",
     "Zakończ",
     "Szybkość przeglądania",
     "Wstecz",
     "Nie muszę tam iść.",
     "Ech ... Chcę pizzę",
     "Moje ręce są zajęte.",
     "ZMARŁEŚ",
     "RESTART",
     "Zakończ",
     "Koniec rozdziału 1.",
     "Uruchom ponownie",
     "Ładowanie",
     "Zasady gry:",
     "Znajdź 3 komponenty do naprawy samochodu.",
     "Kontynuuj",
     "Aby otworzyć mapę, proszę obejrzeć reklamę.",
     "Tak",
     "Nie"},
    // Japanese
    {"一時停止",
     "継続する",
     "設定",
     "設定",
     "出口",
     "表示速度",
     "バック",
     "私はそこに行く必要はありません",
     "えっ…どうやってピザが欲しいの",
     "私の手は忙しい",
     "あなたが死んでいる",
     "再起動",
     "出口",
     "第1章の終わり.",
     "再起動",
     "読み込み中",
     "ゲームのルール",
     "あなたの車を修理するための3つのコンポーネントを見つける",
     "継続する",
     "地図を開くには、広告をご覧ください.",
     "はい",
     "番号"},
    // Korean
    {"중지",
     "계속하다",
     "설정",
     "설정",
     "출구",
     "보기 속도",
     "뒤",
     "거기 갈 필요 없어",
     "어 ... 내가 원하는 피자",
     "내 손은 바쁘다",
     "당신은 죽은",
     "재시작",
     "출구",
     "1 장 끝",
     "재시작",
     "로딩 중",
     "게임의 규칙",
     "자동차 수리를위한 3 가지 부품 찾기",
     "계속하다",
     "지도를 열려면 광고를 시청하십시오.",
     "예",
     "아니"},
}};

constexpr std::array<TextSet, 7> kSets{TextSet::English, TextSet::Russian, TextSet::German,
                                       TextSet::French,  TextSet::Polish,  TextSet::Japanese,
                                       TextSet::Korean};

std::string codepoints(const std::vector<char32_t>& cps) {
    std::string out;
    char buffer[16];
    for (char32_t c : cps) {
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

std::vector<std::string_view> menuStrings(const MenuTexts& m) {
    return {m.startgame, m.setting, m.Exit, m.loading, m.yest, m.no, m.tochno};
}

// Every "text" value the scene files author.
void collectSceneTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "text" && value.is_string()) out.push_back(value.get<std::string>());
            collectSceneTexts(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) collectSceneTexts(value, out);
    }
}

class InstalledFonts : public ::testing::Test {
protected:
    void SetUp() override {
        if (fonts.faceCount() < 2)
            HF_DEVICE_MISSING("the Latin and CJK faces are not installed (fonts-dejavu-core, "
                              "fonts-noto-cjk); found "
                              << fonts.faceCount() << " face(s)");
    }
    Log log;
    FontLibrary fonts{&log};
};

TEST_F(InstalledFonts, EveryInterfaceTextOfEverySetHasItsGlyphs) {
    for (std::size_t set = 0; set < kSets.size(); ++set) {
        std::vector<std::string_view> texts = menuStrings(menuTexts(kSets[set]));
        texts.insert(texts.end(), kLevelTexts[set].begin(), kLevelTexts[set].end());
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
        collectSceneTexts(nlohmann::json::parse(in), texts);
    }
    ASSERT_FALSE(texts.empty());
    for (const auto& text : texts)
        EXPECT_EQ(fonts.missingGlyphs(text), std::vector<char32_t>{})
            << "\"" << text << "\" lacks" << codepoints(fonts.missingGlyphs(text));
}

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
    EXPECT_EQ(fonts.missingGlyphs(text), (std::vector<char32_t>{U'\u0378', U'\uE000'}));
    GlyphAtlas atlas;
    const TextLayout layout = layoutText(fonts, atlas, text, 20, {0, 0, 400, 100}, "center");
    EXPECT_EQ(layout.quads.size(), 5u); // the missing ones draw as the first face's box
}

} // namespace
} // namespace hf
