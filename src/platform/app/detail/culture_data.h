// Culture data: how a locale writes things, from ICU's well-kept tables (Debian's libicu). It
// needs no locale generated on the machine, unlike the C library's. The only place that speaks
// to ICU; everything else asks here in plain strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hf {

// The decimal separator (UTF-8) that `locale` writes with Latin digits, the ones the game draws:
// "," for "de_DE.UTF-8", "." for "en_GB", "," for "pt-BR" and for a territory the tables lack
// ("de_AT", "es_XX": the language's own). Null when the tables know nothing of the locale's
// language ("xx_YY", "english", "", "C"), rather than ICU's habit of answering for the process's
// default locale then.
std::optional<std::string> cultureDecimalSeparator(std::string_view locale);

} // namespace hf
