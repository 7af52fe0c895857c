#include "platform/app/detail/culture_data.h"

#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ures.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>

namespace hf {

namespace {

// ICU's form of a locale ("de_DE.UTF-8@euro" -> "de_DE_EURO", "pt-BR" -> "pt_BR"), asking for
// Latin digits; null when it does not fit ICU's buffer.
std::optional<std::string> icuLocaleId(std::string_view locale) {
    std::array<char, ULOC_FULLNAME_CAPACITY + ULOC_KEYWORD_AND_VALUES_CAPACITY> id{};
    UErrorCode status = U_ZERO_ERROR;
    const std::string given(locale);
    uloc_canonicalize(given.c_str(), id.data(), static_cast<int32_t>(id.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
    uloc_setKeywordValue("numbers", "latn", id.data(), static_cast<int32_t>(id.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return std::string(id.data());
}

// Whether the tables hold the locale or a parent of it. A locale they lack entirely opens as the
// process's default locale (read from the environment), which says nothing of this one.
bool tablesKnow(const std::string& id) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, id.c_str(), &status);
    const bool known = U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
    ures_close(bundle);
    return known;
}

} // namespace

std::optional<std::string> cultureDecimalSeparator(std::string_view locale) {
    if (locale.empty()) return std::nullopt; // ICU reads "" as its default locale
    const std::optional<std::string> id = icuLocaleId(locale);
    if (!id || !tablesKnow(*id)) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_DECIMAL, nullptr, 0, id->c_str(), nullptr, &status), &unum_close);
    if (U_FAILURE(status)) return std::nullopt;
    std::array<UChar, 16> symbol{};
    const int32_t length =
        unum_getSymbol(format.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL, symbol.data(),
                       static_cast<int32_t>(symbol.size()), &status);
    if (U_FAILURE(status) || length <= 0) return std::nullopt;

    std::array<char, 64> utf8{};
    int32_t written = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &written, symbol.data(), length,
                &status);
    if (U_FAILURE(status) || written <= 0) return std::nullopt;
    return std::string(utf8.data(), static_cast<std::size_t>(written));
}

} // namespace hf
