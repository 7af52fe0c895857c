// NumberConventions: how the device writes numbers for the player, as the runner found it when
// the game started (the device's number settings, else its interface language). An engine
// service: the game formats its numbers with it and never asks the device itself.
#pragma once

#include "platform/core/engine.h"

#include <string>
#include <string_view>

namespace hf {

struct NumberConventions final : EngineService {
    explicit NumberConventions(std::string separator) : decimalSeparator(std::move(separator)) {}
    std::string decimalSeparator; // UTF-8: "." or "," for most, one character however written
};

// The engine's decimal separator; "." on an engine that was given no conventions.
std::string_view decimalSeparator(const Engine& engine);

} // namespace hf
