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
        // Japanese
        {"ゲームをスタート", "設定", "出口", "読み込み中", "はい", "番号", "ログアウトしますか"},
        // Korean
        {"게임을 시작하다", "설정", "출구", "로딩 중", "예", "아니", "로그 아웃 하시겠습니까"},
    }};
    return kMenu[static_cast<std::size_t>(set)];
}

} // namespace hf
