// Every text the main menu writes, one row each: the menu field whose Text shows it and its
// words in the seven sets.
#pragma once

#include "hud/interface_texts.h"

namespace hf {

inline constexpr auto kMenuTexts = std::to_array<InterfaceText>({
    {"startgame",
     {.en = "Start game",
      .ru = "Начать игру",
      .de = "Spiel starten",
      .fr = "Démarrer jeu",
      .pl = "Rozpocznij grę",
      .ja = "ゲームをスタート",
      .ko = "게임을 시작하다"}},
    {"setting", kSettingsWords},
    {"Exit", kExitWords},
    {"loading", kLoadingWords},
    {"yest",
     {.en = "Yes", .ru = "ДА", .de = "Ja", .fr = "Oui", .pl = "TAK", .ja = "はい", .ko = "예"}},
    // Japanese "No" is いいえ, the answer; 番号 would mean "number".
    {"not",
     {.en = "No",
      .ru = "НЕТ",
      .de = "Nein",
      .fr = "Non",
      .pl = "NIE",
      .ja = "いいえ",
      .ko = "아니"}},
    {"tochno",
     {.en = "Do you want to log out?",
      .ru = "Вы точно хотите выйти?",
      .de = "Möchten Sie sich abmelden?",
      .fr = "Voulez-vous vous déconnecter?",
      .pl = "Czy na pewno chcesz się wylogować?",
      .ja = "ログアウトしますか",
      .ko = "로그 아웃 하시겠습니까"}},
});
static_assert(wellFormed(kMenuTexts));

} // namespace hf
