/*
 * Finds the separator among the engine's services; the returned view borrows the service's own
 * string.
 */
#include "platform/core/number_conventions.h"

namespace hf {

std::string_view decimalSeparator(const Engine& engine) {
    const auto* conventions = engine.service<NumberConventions>();
    return conventions ? std::string_view(conventions->decimalSeparator) : std::string_view(".");
}

} // namespace hf
