// ChoiceField: a text setting that takes one of a fixed set of words (a joystick's axes, say). A
// scene file that gives any other word gets an error naming the path and the words it may use.
#pragma once

#include "platform/core/reflection.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class ChoiceField final : public CustomField {
public:
    // The first choice is the initial value.
    ChoiceField(std::initializer_list<std::string_view> choices);

    const std::string& value() const { return choices_[index_]; }
    bool operator==(std::string_view choice) const { return value() == choice; }
    // False, leaving the value as it was, when `choice` is not one of the choices.
    bool set(std::string_view choice);

    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;

private:
    std::vector<std::string> choices_;
    std::size_t index_ = 0;
};

} // namespace hf
