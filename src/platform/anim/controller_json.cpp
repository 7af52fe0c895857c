/*
 * Builds an AnimatorController from the scene file's JSON and replaces names by indices on the
 * way. readController reads parameters, then states with their clips, then transitions, because
 * later parts look up names in earlier ones. The readers add to a local controller and report
 * problems through one AnimJsonReader, carrying on where they can. The caller's controller is
 * assigned at the very end, after the reader's final check, so partly read data does not reach it.
 */
#include "platform/anim/detail/controller_json.h"

#include "platform/anim/detail/anim_json.h"
#include "platform/anim/detail/clip_json.h"
#include "platform/core/json_file.h"

#include <cmath>

namespace hf {

namespace {

using nlohmann::json;

// Compares with parameterKindName, so reading and messages share one spelling. Matching is exact:
// "Bool" is not a kind.
std::optional<ParameterKind> kindNamed(const json& name) {
    if (!name.is_string()) return std::nullopt;
    for (ParameterKind k : {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Trigger})
        if (parameterKindName(k) == name.get<std::string>()) return k;
    return std::nullopt;
}

std::string kindOf(const AnimatorParameter& p) { return std::string(parameterKindName(p.kind)); }

// "bool" | "float" | "trigger", or {"kind": ..., "default": value} for a starting value.
void readParameters(const json& raw,
                    const std::string& path,
                    AnimatorController& out,
                    AnimJsonReader& reader) {
    if (!reader.expectObject(raw, path, "parameters")) return;
    for (const auto& [name, entry] : raw.items()) {
        const std::string paramPath = childPath(path, name);
        AnimatorParameter param;
        param.name = name;
        // In the short form the entry itself is the kind; in the object form this pointer moves to
        // its "kind" member, so one check below serves both.
        const json* kind = &entry;
        const json* initial = nullptr;
        if (entry.is_object()) {
            reader.onlyKeys(entry, {"kind", "default"}, paramPath);
            if (!entry.contains("kind")) {
                reader.error(paramPath, "a parameter needs a \"kind\" (bool, float or trigger)");
                continue;
            }
            kind = &entry["kind"];
            if (entry.contains("default")) initial = &entry["default"];
        }
        auto k = kindNamed(*kind);
        if (!k) {
            reader.error(entry.is_object() ? childPath(paramPath, "kind") : paramPath,
                         "unknown parameter kind " + shortDump(*kind) +
                             " (bool, float or trigger)");
            continue;
        }
        param.kind = *k;
        // Without a default the parameter starts as false or 0. A trigger takes a boolean too, and
        // true makes it start already set.
        if (initial) {
            const std::string initialPath = childPath(paramPath, "default");
            if (param.kind == ParameterKind::Float && isFiniteFloat(*initial))
                param.floatValue = initial->get<float>();
            else if (param.kind != ParameterKind::Float && initial->is_boolean())
                param.boolValue = initial->get<bool>();
            else
                reader.error(initialPath, "a " + kindOf(param) + " parameter cannot start as " +
                                              shortDump(*initial));
        }
        // Added even after a bad default, so conditions that name this parameter do not report it
        // as missing on top of the real error.
        out.parameters.push_back(std::move(param));
    }
}

// Appends states in file order, and the first becomes the one setController enters. Parameters
// must already be in `out`, because readClip resolves speedParameter there.
void readStates(const json& raw,
                const std::string& path,
                GameObject* owner,
                AnimatorController& out,
                AnimJsonReader& reader) {
    if (!reader.expectArray(raw, path, "states")) return;
    if (raw.empty()) {
        reader.error(path, "a controller needs at least one state");
        return;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string statePath = childPath(path, i);
        const json& state = raw[i];
        if (!reader.expectObject(state, statePath, "a state")) continue;
        reader.onlyKeys(state,
                        {"name", "length", "loop", "speed", "speedParameter", "curves", "events"},
                        statePath);
        AnimatorState parsed;
        const json* name = state.contains("name") ? &state["name"] : nullptr;
        if (!name || !name->is_string() || name->get<std::string>().empty()) {
            reader.error(childPath(statePath, "name"), "a state needs a name (a non-empty string)");
        } else if (name->get<std::string>() == "any") {
            reader.error(childPath(statePath, "name"),
                         "\"any\" stands for every state in transitions");
        } else if (out.stateIndex(name->get<std::string>())) {
            reader.error(childPath(statePath, "name"), "duplicate state " + shortDump(*name));
        } else {
            parsed.name = name->get<std::string>();
        }
        // Read even when the name was refused, so clip errors are reported in the same load.
        parsed.clip = readClip(state, statePath, out, owner, reader);
        // Keep a placeholder for a nameless state so that later indices stay right.
        out.states.push_back(std::move(parsed));
    }
}

// Turns one condition into a parameter index and a test that fits the parameter's kind. On nullopt
// the error has already been reported, and the caller drops the whole transition.
std::optional<TransitionCondition> readCondition(const json& raw,
                                                 const std::string& path,
                                                 const AnimatorController& controller,
                                                 AnimJsonReader& reader) {
    if (!reader.expectObject(raw, path, "a condition")) return std::nullopt;
    reader.onlyKeys(raw, {"parameter", "equals", "greater", "less"}, path);
    const json* name = raw.contains("parameter") ? &raw["parameter"] : nullptr;
    if (!name || !name->is_string()) {
        reader.error(childPath(path, "parameter"), "a condition needs a \"parameter\" (its name)");
        return std::nullopt;
    }
    // The index stays valid while the animator runs, as parameters are found by position and the
    // animator changes their values but not their order.
    auto index = controller.parameterIndex(name->get<std::string>());
    if (!index) {
        reader.error(childPath(path, "parameter"), "no parameter " + shortDump(*name));
        return std::nullopt;
    }
    const AnimatorParameter& param = controller.parameters[*index];
    TransitionCondition condition;
    condition.parameter = *index;

    // The path points at the offending key, while the text names the parameter's real kind and how
    // to test it.
    auto wrongTest = [&](const char* key, const std::string& how) {
        reader.error(childPath(path, key),
                     "parameter " + shortDump(*name) + " is a " + kindOf(param) + "; " + how);
    };
    bool ok = true;
    switch (param.kind) {
    case ParameterKind::Bool:
        // Both keys are checked before giving up, so a condition with "greater" and "less" on a
        // bool gets two messages.
        for (const char* key : {"greater", "less"})
            if (raw.contains(key)) {
                wrongTest(key, "test it with \"equals\": true or false");
                ok = false;
            }
        if (!ok) return std::nullopt;
        if (!raw.contains("equals") || !raw["equals"].is_boolean()) {
            reader.error(childPath(path, "equals"),
                         "a bool condition needs \"equals\": true or false");
            return std::nullopt;
        }
        condition.test = raw["equals"].get<bool>() ? TransitionCondition::Test::IsTrue
                                                   : TransitionCondition::Test::IsFalse;
        return condition;
    case ParameterKind::Float: {
        if (raw.contains("equals")) {
            wrongTest("equals", "test it with \"greater\" or \"less\"");
            return std::nullopt;
        }
        const bool greater = raw.contains("greater");
        // Equal answers mean that neither or both keys are present, and both cases are refused. A
        // range such as 0.1 to 0.5 takes two conditions on the same parameter.
        if (greater == raw.contains("less")) {
            reader.error(path, "a float condition needs one of \"greater\" or \"less\"");
            return std::nullopt;
        }
        const char* key = greater ? "greater" : "less";
        const json& threshold = raw[key];
        if (!isFiniteFloat(threshold)) {
            reader.error(childPath(path, key), "expected a number, got " + shortDump(threshold));
            return std::nullopt;
        }
        condition.test =
            greater ? TransitionCondition::Test::Greater : TransitionCondition::Test::Less;
        // holds compares strictly, so a value equal to the threshold passes neither "greater" nor
        // "less".
        condition.threshold = threshold.get<float>();
        return condition;
    }
    case ParameterKind::Trigger:
        // Naming a trigger is the whole test, so even "equals": true is an error here.
        for (const char* key : {"equals", "greater", "less"})
            if (raw.contains(key)) {
                wrongTest(key, "a trigger condition names only the parameter");
                ok = false;
            }
        if (!ok) return std::nullopt;
        condition.test = TransitionCondition::Test::TriggerSet;
        return condition;
    }
    return std::nullopt;
}

// Reports the miss itself, so callers just check the result. A value that is not a string is
// reported the same way as an unknown name.
std::optional<std::size_t> readStateName(const json& raw,
                                         const std::string& path,
                                         const AnimatorController& controller,
                                         AnimJsonReader& reader) {
    auto index = raw.is_string() ? controller.stateIndex(raw.get<std::string>()) : std::nullopt;
    if (!index) reader.error(path, "no state " + shortDump(raw));
    return index;
}

// Needs all states in place, since a transition may lead to one listed after its source. The order
// of the file is kept, and advance relies on it to choose between transitions that hold together.
void readTransitions(const json& raw,
                     const std::string& path,
                     AnimatorController& out,
                     AnimJsonReader& reader) {
    if (!reader.expectArray(raw, path, "transitions")) return;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string transitionPath = childPath(path, i);
        const json& entry = raw[i];
        if (!reader.expectObject(entry, transitionPath, "a transition")) continue;
        reader.onlyKeys(entry, {"from", "to", "conditions", "exitTime"}, transitionPath);
        AnimatorTransition transition;
        bool ok = true;
        // Both keys are tested before skipping the entry, so an empty object reports "from" and
        // "to" in one go.
        for (const char* key : {"from", "to"})
            if (!entry.contains(key)) {
                reader.error(transitionPath, std::string("a transition needs \"") + key + "\"");
                ok = false;
            }
        if (!ok) continue;
        // For "any" transition.from stays empty, which holds() takes as every state except the
        // destination.
        if (entry["from"] != "any") {
            transition.from =
                readStateName(entry["from"], childPath(transitionPath, "from"), out, reader);
            ok = transition.from.has_value();
        }
        // Looked up even if "from" failed, so two wrong names give two errors.
        auto to = readStateName(entry["to"], childPath(transitionPath, "to"), out, reader);
        if (to) transition.to = *to;
        ok = ok && to;
        if (entry.contains("exitTime")) {
            const std::string exitPath = childPath(transitionPath, "exitTime");
            const json& exit = entry["exitTime"];
            // The finite test guards the conversion behind it, as in readClip. Zero is accepted
            // and lets the transition pass at once as far as time goes.
            if (!isFiniteFloat(exit) || exit.get<double>() < 0.0) {
                reader.error(exitPath,
                             "expected a normalised time of 0 or more, got " + shortDump(exit));
                ok = false;
            } else {
                transition.exitTime = exit.get<float>();
                // A clip that does not loop stops at 1, so a later exit time would never come.
                const AnimatorState* from =
                    transition.from ? &out.states[*transition.from] : nullptr;
                // An exitTime of 1.5 is refused from a state with a one-shot clip or none, since
                // normalizedTime stops at 1 there, but is accepted from a looping one. With "any"
                // there is no single source to check, so the test is skipped.
                if (from && *transition.exitTime > 1.0f && !(from->clip && from->clip->loop)) {
                    reader.error(exitPath, "state " + inQuotes(from->name) +
                                               " does not loop, so it never plays past 1");
                    ok = false;
                }
            }
        }
        if (entry.contains("conditions")) {
            const std::string conditionsPath = childPath(transitionPath, "conditions");
            const json& conditions = entry["conditions"];
            // Leaves the transition out altogether: without its conditions it would fire more
            // freely than the file asked.
            if (!reader.expectArray(conditions, conditionsPath, "conditions")) continue;
            for (std::size_t c = 0; c < conditions.size(); ++c) {
                auto condition =
                    readCondition(conditions[c], childPath(conditionsPath, c), out, reader);
                // One bad condition rejects the transition for the same reason, but the loop goes
                // on to report the others.
                if (condition)
                    transition.conditions.push_back(*condition);
                else
                    ok = false;
            }
        }
        if (ok) out.transitions.push_back(std::move(transition));
    }
}

} // namespace

// Returns false without touching `out` if anything was reported. Errors are added to the caller's
// list, and `owner` is the object that curves without a target are checked against.
bool readController(const json& value,
                    const RefResolver& refs,
                    GameObject* owner,
                    const std::string& path,
                    AnimatorController& out,
                    std::vector<std::string>& errors) {
    AnimJsonReader reader(refs, errors);
    AnimatorController controller;
    // Null skips the reading and gives a controller without parameters, states or transitions,
    // whereas an object must have "states".
    if (!value.is_null()) {
        if (!reader.expectObject(value, path, "a controller")) return false;
        reader.onlyKeys(value, {"parameters", "states", "transitions"}, path);
        // Parameters first: states and transitions refer to them, transitions to states.
        if (value.contains("parameters"))
            readParameters(value["parameters"], childPath(path, "parameters"), controller, reader);
        if (value.contains("states"))
            readStates(value["states"], childPath(path, "states"), owner, controller, reader);
        else
            reader.error(path, "a controller needs \"states\"");
        if (value.contains("transitions"))
            readTransitions(value["transitions"], childPath(path, "transitions"), controller,
                            reader);
    }
    // Tested once at the end, because the readers above return nothing and may have skipped bad
    // parts.
    if (!reader.clean()) return false;
    out = std::move(controller);
    return true;
}

} // namespace hf
