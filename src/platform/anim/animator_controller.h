// What an animator plays: its parameters, its states (each with an optional keyframed clip) and the
// transitions between them, as read from the `controller` field of a scene file. Plain data; the
// Animator holds the one copy and keeps the parameter values in it.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class ParameterKind { Bool, Float, Trigger };

std::string_view parameterKindName(ParameterKind kind);

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    bool boolValue = false; // a bool's value, or whether a trigger is set
    float floatValue = 0.0f;
};

enum class CurveProperty { Position, Rotation, Scale, Color, FillAmount, Active };

std::string_view curvePropertyName(CurveProperty property);
// How many numbers one key holds after its time (3 for a position, 4 for a colour, ...).
std::size_t curvePropertyWidth(CurveProperty property);

struct AnimationCurve {
    // A curve without an explicit target animates the animator's own object; kept apart from
    // `target` so that a target that has left the scene is not mistaken for "own object".
    bool onOwnObject = true;
    Ref<GameObject> target;
    CurveProperty property = CurveProperty::Position;
    std::vector<float> times;  // strictly increasing
    std::vector<float> values; // curvePropertyWidth(property) numbers per key
};

struct ClipEvent {
    float time = 0.0f;
    ActionRef action;
};

struct AnimationClip {
    float length = 0.0f; // seconds, > 0
    bool loop = false;
    float speed = 1.0f;
    std::optional<std::size_t> speedParameter; // index of a float parameter multiplying `speed`
    std::vector<AnimationCurve> curves;
    std::vector<ClipEvent> events;
};

struct AnimatorState {
    std::string name;
    std::optional<AnimationClip> clip;
};

struct TransitionCondition {
    enum class Test { IsTrue, IsFalse, Greater, Less, TriggerSet };
    std::size_t parameter = 0;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::optional<std::size_t> from; // none: from any state
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime; // normalised time the clip must have reached
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states; // the first is the default
    std::vector<AnimatorTransition> transitions;

    AnimatorParameter* findParameter(std::string_view name);
    const AnimatorParameter* findParameter(std::string_view name) const;
    std::optional<std::size_t> parameterIndex(std::string_view name) const;
    std::optional<std::size_t> stateIndex(std::string_view name) const;
};

} // namespace hf
