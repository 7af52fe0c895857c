/*
 * Stores the setting as an index into its list of words, which changes only when a given word
 * matches exactly, so a rejected value leaves the previous choice standing.
 */
#include "platform/ui/choice_field.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

ChoiceField::ChoiceField(std::initializer_list<std::string_view> choices)
    : choices_(choices.begin(), choices.end()) {
    // value() indexes the list unchecked, so an empty list gets one empty word.
    if (choices_.empty()) choices_.emplace_back();
}

bool ChoiceField::set(std::string_view choice) {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i] != choice) continue;
        index_ = i;
        return true;
    }
    return false;
}

bool ChoiceField::load(const nlohmann::json& value,
                       const RefResolver&,
                       const std::string& path,
                       std::vector<std::string>& errors) {
    // The type test comes first because get would throw on a value that isn't a string.
    if (value.is_string() && set(value.get<std::string>())) return true;
    std::string expected;
    for (const std::string& choice : choices_)
        expected += (expected.empty() ? "\"" : ", \"") + choice + "\"";
    errors.push_back(path + ": expected one of " + expected + ", got " + shortDump(value));
    return false;
}

nlohmann::json ChoiceField::dump() const { return value(); }

} // namespace hf
