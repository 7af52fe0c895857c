// The main menu: texts by system language, the exit confirmation, the pick dimming and the fake
// loading into the level.
#include "session.h"

#include "frontend/menu.h"

namespace hf::testing {
namespace {

// Drives the menu scene through scripted taps and frame steps, then checks what each scene dump or
// the engine reports. One test opens a session per system language and compares seven labels with
// a table. Another follows the exit question through no and then yes, watching label alpha and the
// quit request. The last two measure the loading in frames, at 60 a second: one from a tap on
// start, the other by invoking the routine directly. A dump is a snapshot, so each step that
// changes the scene needs a new one before it is checked.
const char* kSkip = "wait 1\ntap skipButton\nwait 2\n";

// Filled by position, both from the table and from the scene, so the order here must match
// shownTexts and each row of cases. Swapping two members would compare the wrong labels without a
// compile error.
struct MenuTexts {
    std::string startgame, setting, Exit, loading, yest, no, tochno;
};

MenuTexts shownTexts(const nlohmann::json& d) {
    auto text = [&](const char* id) {
        return dumpedField(d, id, "Text", "text").get<std::string>();
    };
    // Same order as the members of MenuTexts; the question comes last although it belongs with yes
    // and no.
    return {text("startLabel"), text("settingsLabel"), text("exitLabel"), text("loadingLabel"),
            text("yesLabel"),   text("noLabel"),       text("question")};
}

TEST(MainMenu, TextsFollowTheSystemLanguage) {
    const MenuTexts english{
        "Start game", "Settings", "Exit", "Loading", "Yes", "No", "Do you want to log out?"};
    const MenuTexts russian{"Начать игру",           "Настройки", "Выход", "Загрузка", "ДА", "НЕТ",
                            "Вы точно хотите выйти?"};
    struct Case {
        const char* language;
        MenuTexts expected;
    };
    const Case cases[] = {
        {"en", english},
        {"ru", russian},
        {"uk", russian},
        {"be", russian},
        {"de",
         {"Spiel starten", "die Einstellungen", "Ausgang", "Wird geladen", "Ja", "Nein",
          "Möchten Sie sich abmelden?"}},
        {"fr",
         {"Démarrer jeu", "Paramètres", "Sortir", "Chargement", "Oui", "Non",
          "Voulez-vous vous déconnecter?"}},
        {"pl",
         {"Rozpocznij grę", "Ustawienia", "Zakończ", "Ładowanie", "TAK", "NIE",
          "Czy na pewno chcesz się wylogować?"}},
        {"ja",
         {"ゲームをスタート", "設定", "出口", "読み込み中", "はい", "いいえ",
          "ログアウトしますか"}},
        {"ko",
         {"게임을 시작하다", "설정", "출구", "로딩 중", "예", "아니", "로그 아웃 하시겠습니까"}},
        // Outside the nine: the texts the scene gives stay.
        {"es", english},
        {"", english},
    };
    for (const Case& c : cases) {
        // The language is given when the Session is built, so each row needs a Session of its own.
        Session s(c.language);
        s.open("menu");
        s.frames(1);
        MenuTexts shown = shownTexts(s.dump());
        const MenuTexts& e = c.expected;
        // Compared field by field, so a failure names the language and the label, and the
        // remaining labels are still checked.
        EXPECT_EQ(shown.startgame, e.startgame) << c.language;
        EXPECT_EQ(shown.setting, e.setting) << c.language;
        EXPECT_EQ(shown.Exit, e.Exit) << c.language;
        EXPECT_EQ(shown.loading, e.loading) << c.language;
        EXPECT_EQ(shown.yest, e.yest) << c.language;
        EXPECT_EQ(shown.no, e.no) << c.language;
        EXPECT_EQ(shown.tochno, e.tochno) << c.language;
    }
}

double alphaOf(const nlohmann::json& d, const char* id) {
    // The colour is dumped as an array with alpha at index 3.
    return dumpedField(d, id, "Text", "color")[3].get<double>();
}

TEST(MainMenu, ExitConfirmationAndPickDimming) {
    Session s;
    s.open("menu");
    s.play(kSkip);
    // Pressing a label dims it; the settings label only dims, there is no settings panel.
    s.play("tap settingsButton\nwait 1");
    auto d = s.dump();
    EXPECT_DOUBLE_EQ(alphaOf(d, "settingsLabel"), 0.3);
    EXPECT_FALSE(dumpedActive(d, "yesNo"));

    s.play("tap exitButton\nwait 1");
    d = s.dump();
    EXPECT_TRUE(dumpedActive(d, "yesNo"));
    EXPECT_DOUBLE_EQ(alphaOf(d, "exitLabel"), 0.3);
    // Answering no dims the no label as it is pressed, hides the panel, restores Exit.
    s.play("tap noButton\nwait 1");
    d = s.dump();
    EXPECT_FALSE(dumpedActive(d, "yesNo"));
    // The label is read while its panel is hidden: the dimming from the press remains until the
    // panel is opened again.
    EXPECT_DOUBLE_EQ(alphaOf(d, "noLabel"), 0.3);
    EXPECT_DOUBLE_EQ(alphaOf(d, "exitLabel"), 1.0);
    EXPECT_EQ(dumpedField(d, "exitLabel", "Text", "color")[0], 255.0);
    // Opened again, the no label is back at full alpha; the dimmed settings label stays dimmed.
    s.play("tap exitButton\nwait 1");
    d = s.dump();
    EXPECT_TRUE(dumpedActive(d, "yesNo"));
    EXPECT_DOUBLE_EQ(alphaOf(d, "noLabel"), 1.0);
    EXPECT_DOUBLE_EQ(alphaOf(d, "settingsLabel"), 0.3);
    // Checked just before the yes tap, so the request seen after it can only come from that
    // answer.
    EXPECT_FALSE(s.engine().quitRequested());
    s.play("tap yesButton\nwait 1");
    EXPECT_TRUE(s.engine().quitRequested());
    EXPECT_DOUBLE_EQ(alphaOf(s.dump(), "yesLabel"), 0.3);
}

TEST(MainMenu, FakeLoadingTakesTwoPointEightSecondsAndEndsInTheLevel) {
    Session s;
    s.open("menu");
    s.play(kSkip);
    s.play("tap startButton\nwait 1");
    auto d = s.dump();
    // The whole log is compared, so any further line would fail here too.
    EXPECT_EQ(d["log"], nlohmann::json::array({"start"}));
    EXPECT_TRUE(dumpedField(d, "phone", "Image", "enabled").get<bool>());

    // Watch the percentage frame by frame until the level is there.
    std::vector<std::pair<std::string, long long>> shown;
    std::string last;
    long long loadedAt = -1;
    // Gives up after 599 frames, just under 10 s; loadedAt then stays -1 and the assertion after
    // the loop stops the test.
    for (long long f = 1; f < 600 && loadedAt < 0; ++f) {
        s.frames(1);
        if (s.engine().sceneManager().activeSceneName() == "test 2") {
            loadedAt = f;
            break;
        }
        std::string now = dumpedField(s.dump(), "loadingNumber", "Text", "text").get<std::string>();
        // Since last starts empty, the blank label before "8%" is not recorded. Each entry keeps
        // the frame where a new text first appeared.
        if (now != last) shown.push_back({now, f});
        last = now;
    }
    ASSERT_GT(loadedAt, 0);
    std::vector<std::string> texts;
    for (const auto& [t, f] : shown) texts.push_back(t);
    EXPECT_EQ(texts, (std::vector<std::string>{"8%", "45%", "46%", "65%", "71%", "83%"}));
    // 0.6 s before "8%", then 0.5, 0.3, 0.2, 0.4, 0.5 and 0.3 s: 2.8 s, never 100%.
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < shown.size(); ++i)
        gaps.push_back(shown[i].second - shown[i - 1].second);
    // The last gap runs from "83%" to the level's arrival. Six texts give five differences, and
    // this makes the sixth. Only differences are used, so the frame spent after the tap does not
    // matter.
    gaps.push_back(loadedAt - shown.back().second);
    EXPECT_EQ(gaps, (std::vector<long long>{30, 18, 12, 24, 30, 18}));
}

TEST(MainMenu, LoadingRoutineRunsTwoPointEightSecondsFromItsStart) {
    Session s;
    s.open("menu");
    s.frames(1);
    // What the loading animation's end does.
    ASSERT_TRUE(s.script<menu>("menuRoot").invoke("startload"));
    // 0.6 s is 36 frames: after 35 the label is still blank, and one more brings "8%". The gaps in
    // the test above leave this first wait unchecked.
    s.frames(35);
    EXPECT_EQ(dumpedField(s.dump(), "loadingNumber", "Text", "text"), "");
    s.frames(1);
    EXPECT_EQ(dumpedField(s.dump(), "loadingNumber", "Text", "text"), "8%");
    // 36 + 131 = 167 frames, one short of the end, so the menu must still be the active scene.
    s.frames(131);
    EXPECT_EQ(s.engine().sceneManager().activeSceneName(), "menu");
    s.frames(1); // 168 frames = 2.8 s
    EXPECT_EQ(s.engine().sceneManager().activeSceneName(), "test 2");
}

} // namespace
} // namespace hf::testing
