/*
 * Runs the state machine of one animator: each step may fire one transition, then moves the
 * current clip on, poses the scene objects and invokes the events it passed. Control goes from
 * advance through holds and enter to stepClip, which hands the sampled time to poseClip. The
 * methods share graph_, whose parameter values change in place when scripts set them or a fired
 * transition uses up a trigger, and the trio state_, time_ and fresh_, which enter resets
 * together. A controller may have no states, so advance and the state queries test for that before
 * they index.
 */
#include "platform/anim/animator.h"

#include "platform/anim/detail/clip_pose.h"
#include "platform/anim/detail/controller_json.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace hf {

// Reads into a local controller first, so a failed read leaves the owner's present controller and
// run state as they were. A JSON null reads as an empty controller, which does replace the old
// one.
bool Animator::ControllerField::load(const nlohmann::json& value,
                                     const RefResolver& refs,
                                     const std::string& path,
                                     std::vector<std::string>& errors) {
    // The scene loader puts every component on its object before it sets fields, so the owner
    // is known here and curves without a target can be checked against it.
    AnimatorController read;
    if (!readController(value, refs, &owner_.gameObject(), path, read, errors)) return false;
    owner_.setController(std::move(read));
    return true;
}

nlohmann::json Animator::ControllerField::dump() const {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& p : owner_.graph_.parameters) {
        if (p.kind == ParameterKind::Float)
            parameters[p.name] = roundForDump(p.floatValue);
        else
            parameters[p.name] = p.boolValue;
    }
    // Without states there is no name to give, so the dump holds null instead of an empty string.
    nlohmann::json state = owner_.graph_.states.empty()
                               ? nlohmann::json(nullptr)
                               : nlohmann::json(std::string(owner_.currentState()));
    return {
        {"state", state}, {"time", roundForDump(owner_.stateTime())}, {"parameters", parameters}};
}

// An unknown name and a wrong kind both log and return null, so setters skip their write and
// getters fall back to false or 0. The pointer goes into graph_ and must not be kept across
// setController.
const AnimatorParameter* Animator::parameter(std::string_view name, ParameterKind kind) const {
    const AnimatorParameter* p = graph_.findParameter(name);
    if (!p) {
        engine().log().write("ANIM: " + gameObject().id() + " has no parameter " +
                             std::string(name));
        return nullptr;
    }
    if (p->kind != kind) {
        engine().log().write("ANIM: " + gameObject().id() + " parameter " + std::string(name) +
                             " is a " + std::string(parameterKindName(p->kind)) + ", not a " +
                             std::string(parameterKindName(kind)));
        return nullptr;
    }
    return p;
}

// Reuses the const lookup with its log lines. Casting const away is allowed because this overload
// runs on a non-const animator, so graph_ is not const either.
AnimatorParameter* Animator::parameter(std::string_view name, ParameterKind kind) {
    return const_cast<AnimatorParameter*>(std::as_const(*this).parameter(name, kind));
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = parameter(name, ParameterKind::Bool)) p->boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
    const auto* p = parameter(name, ParameterKind::Bool);
    return p && p->boolValue;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = parameter(name, ParameterKind::Float)) p->floatValue = value;
}

float Animator::getFloat(std::string_view name) const {
    const auto* p = parameter(name, ParameterKind::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterKind::Trigger)) p->boolValue = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterKind::Trigger)) p->boolValue = false;
}

void Animator::setController(AnimatorController controller) {
    graph_ = std::move(controller);
    enter(0);
}

// The view points at the name stored in graph_, so it goes stale once setController replaces the
// controller.
std::string_view Animator::currentState() const {
    return graph_.states.empty() ? std::string_view()
                                 : std::string_view(graph_.states[state_].name);
}

float Animator::stateTime() const {
    if (graph_.states.empty() || !graph_.states[state_].clip) return 0.0f;
    const AnimationClip& clip = *graph_.states[state_].clip;
    const double length = clip.length;
    // time_ keeps growing while a clip loops, so it is wrapped here: with length 2 and time_ 5 the
    // result is 1. At exactly 2 a looping clip gives 0 and a stopping one gives 2.
    return static_cast<float>(clip.loop ? std::fmod(time_, length) : std::min(time_, length));
}

// A state without a clip counts as finished, so an exitTime of 1 or less does not hold it back.
float Animator::normalizedTime() const {
    if (graph_.states.empty() || !graph_.states[state_].clip) return 1.0f;
    return static_cast<float>(time_ / graph_.states[state_].clip->length);
}

void Animator::enter(std::size_t state) {
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
}

bool Animator::holds(const AnimatorTransition& transition) const {
    if (transition.from) {
        if (*transition.from != state_) return false;
    } else if (transition.to == state_) {
        // "Any" never re-enters the state it leads to: a condition that keeps holding (a bool,
        // a trigger fired every frame) would otherwise restart the clip each frame.
        return false;
    }
    // The time is not wrapped, so on a looping clip an exitTime of 2.5 waits for two and a half
    // passes.
    if (transition.exitTime && normalizedTime() < *transition.exitTime) return false;
    // The conditions are joined by "and"; an empty list passes, leaving the state and exit time to
    // decide.
    for (const auto& c : transition.conditions) {
        const AnimatorParameter& p = graph_.parameters[c.parameter];
        bool ok = false;
        switch (c.test) {
        case TransitionCondition::Test::IsTrue:
            ok = p.boolValue;
            break;
        case TransitionCondition::Test::IsFalse:
            ok = !p.boolValue;
            break;
        case TransitionCondition::Test::Greater:
            ok = p.floatValue > c.threshold;
            break;
        case TransitionCondition::Test::Less:
            ok = p.floatValue < c.threshold;
            break;
        case TransitionCondition::Test::TriggerSet:
            ok = p.boolValue;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    // Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
    if (!enabled() || !(dt > 0.0f) || graph_.states.empty()) return;
    // List order is priority: the first transition that holds wins, and at most one fires per
    // step.
    for (const auto& transition : graph_.transitions) {
        if (!holds(transition)) continue;
        // Triggers are used up by the transition that fires; one that fails another test leaves
        // them set for a later step.
        for (const auto& c : transition.conditions)
            if (c.test == TransitionCondition::Test::TriggerSet)
                graph_.parameters[c.parameter].boolValue = false;
        enter(transition.to);
        break;
    }
    // A state entered just above is stepped by the whole dt in the same call.
    if (graph_.states[state_].clip) stepClip(*graph_.states[state_].clip, dt);
}

void Animator::stepClip(const AnimationClip& clip, float dt) {
    double speed = clip.speed;
    if (clip.speedParameter) speed *= graph_.parameters[*clip.speedParameter].floatValue;
    // Clips do not play backwards.
    if (!(speed > 0.0)) speed = 0.0;

    const double length = clip.length;
    const double before = time_;
    double after = before + static_cast<double>(dt) * speed;
    if (!clip.loop) after = std::min(after, length);
    const bool fresh = fresh_;
    time_ = after;
    fresh_ = false;

    // Events passed in this step; a looping clip meets each one again every pass.
    std::vector<std::pair<double, ActionRef>> due;
    for (const auto& event : clip.events) {
        // Starting a pass early costs nothing, as the test on `at` drops what was already played.
        // With length 1, an event at 0.25 and a step from 0.9 to 1.3, passes 0 and 1 give 0.25 and
        // 1.25, and just 1.25 fires.
        const long long firstPass =
            clip.loop ? std::max(0LL, static_cast<long long>(before / length) - 1) : 0;
        const long long lastPass = clip.loop ? static_cast<long long>(after / length) : 0;
        for (long long pass = firstPass; pass <= lastPass; ++pass) {
            const double at = event.time + static_cast<double>(pass) * length;
            // The step covers times after `before` up to and including `after`, so neighbouring
            // steps do not fire an event twice. The fresh case adds an event at time 0 on the
            // first step, even at speed 0.
            if ((at > before || (fresh && at == before)) && at <= after)
                due.emplace_back(at, event.action);
        }
    }
    // Events were gathered one by one over the passes, so they are put in time order; the stable
    // sort keeps list order for equal times.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    poseClip(clip, stateTime(), gameObject());
    // After the pose, and from copies: an operation may change this animator.
    for (const auto& [at, action] : due) action.invoke();
}

} // namespace hf
