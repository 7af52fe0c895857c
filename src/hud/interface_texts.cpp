#include "hud/interface_texts.h"

#include <array>
#include <utility>

namespace hf {

std::optional<TextSet> textSetFor(std::string_view code) {
    // The nine recognised languages, in the order the interfaces test them.
    static constexpr std::array<std::pair<std::string_view, TextSet>, 9> kLanguages{{
        {"ru", TextSet::Russian},
        {"en", TextSet::English},
        {"de", TextSet::German},
        {"ja", TextSet::Japanese},
        {"ko", TextSet::Korean},
        {"fr", TextSet::French},
        {"uk", TextSet::Russian},
        {"be", TextSet::Russian},
        {"pl", TextSet::Polish},
    }};
    for (const auto& [language, set] : kLanguages)
        if (language == code) return set;
    return std::nullopt;
}

const MenuTexts& menuTexts(TextSet set) {
    static const std::array<MenuTexts, 7> kMenu{{
        // English
        {"Start game", "Settings", "Exit", "Loading", "Yes", "No", "Do you want to log out?"},
        // Russian
        {"Начать игру", "Настройки", "Выход", "Загрузка", "ДА", "НЕТ", "Вы точно хотите выйти?"},
        // German
        {"Spiel starten", "die Einstellungen", "Ausgang", "Wird geladen", "Ja", "Nein",
         "Möchten Sie sich abmelden?"},
        // French
        {"Démarrer jeu", "Paramètres", "Sortir", "Chargement", "Oui", "Non",
         "Voulez-vous vous déconnecter?"},
        // Polish
        {"Rozpocznij grę", "Ustawienia", "Zakończ", "Ładowanie", "TAK", "NIE",
         "Czy na pewno chcesz się wylogować?"},
        // Japanese ("No" is いいえ, the answer; 番号 would mean "number")
        {"ゲームをスタート", "設定", "出口", "読み込み中", "はい", "いいえ", "ログアウトしますか"},
        // Korean
        {"게임을 시작하다", "설정", "출구", "로딩 중", "예", "아니", "로그 아웃 하시겠습니까"},
    }};
    return kMenu[static_cast<std::size_t>(set)];
}

const LevelTexts& levelTexts(TextSet set) {
    static const std::array<LevelTexts, 7> kLevel{{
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
        // Japanese ("NO" reads いいえ, as in the menu)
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
         "いいえ"},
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
    return kLevel[static_cast<std::size_t>(set)];
}

} // namespace hf
