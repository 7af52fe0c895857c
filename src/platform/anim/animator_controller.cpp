/*
 * Holds the name tables and lookups shared by the JSON readers and the running animator. The
 * readers match scene file words against these names, so changing a string here changes the file
 * format. Lookups scan from the front, so the first of two equal names wins, and they report a
 * miss as nullopt or null.
 */
#include "platform/anim/animator_controller.h"

namespace hf {

std::string_view parameterKindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Bool:
        return "bool";
    case ParameterKind::Float:
        return "float";
    case ParameterKind::Trigger:
        return "trigger";
    }
    return "bool";
}

std::string_view curvePropertyName(CurveProperty property) {
    switch (property) {
    case CurveProperty::Position:
        return "position";
    case CurveProperty::Rotation:
        return "rotation";
    case CurveProperty::Scale:
        return "scale";
    case CurveProperty::Color:
        return "color";
    case CurveProperty::FillAmount:
        return "fillAmount";
    case CurveProperty::Active:
        return "active";
    }
    return "position";
}

// This is also the stride of AnimationCurve::values: the reader appends this many floats per key
// and sampleCurve steps by it, so both must use the same width.
std::size_t curvePropertyWidth(CurveProperty property) {
    switch (property) {
    case CurveProperty::Position:
    case CurveProperty::Rotation:
    case CurveProperty::Scale:
        return 3;
    case CurveProperty::Color:
        return 4;
    case CurveProperty::FillAmount:
    case CurveProperty::Active:
        return 1;
    }
    return 1;
}

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return std::nullopt;
}

// The pointer goes into the vector, so adding parameters may invalidate it; an index from
// parameterIndex stays good.
AnimatorParameter* AnimatorController::findParameter(std::string_view name) {
    auto i = parameterIndex(name);
    return i ? &parameters[*i] : nullptr;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    auto i = parameterIndex(name);
    return i ? &parameters[*i] : nullptr;
}

std::optional<std::size_t> AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return std::nullopt;
}

} // namespace hf
