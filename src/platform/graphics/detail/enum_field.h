// EnumField<E>: a setting that takes one of a fixed set of words in scene files ("spot", "depth")
// and is an enum in code. The words come from `choiceNames(E)`, found next to the enum, in the
// enum's order. A scene file that gives any other word gets an error naming the path and the
// words it may use; the dump shows the word.
#pragma once

#include "platform/core/reflection.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

namespace hf {

template <class E>
class EnumField final : public CustomField {
public:
    explicit EnumField(E initial) : value_(initial) {}

    E value() const { return value_; }
    operator E() const { return value_; } // NOLINT: reads as the enum it holds
    EnumField& operator=(E value) {
        value_ = value;
        return *this;
    }
    std::string_view name() const { return choiceNames(E{})[static_cast<std::size_t>(value_)]; }

    bool load(const nlohmann::json& value,
              const RefResolver&,
              const std::string& path,
              std::vector<std::string>& errors) override {
        const std::span<const std::string_view> names = choiceNames(E{});
        if (value.is_string()) {
            const std::string word = value.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == word) {
                    value_ = static_cast<E>(i);
                    return true;
                }
        }
        std::string expected;
        for (std::string_view n : names)
            expected += (expected.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        errors.push_back(path + ": expected one of " + expected + ", got " + value.dump());
        return false;
    }
    nlohmann::json dump() const override { return std::string(name()); }

private:
    E value_;
};

} // namespace hf
