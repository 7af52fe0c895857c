/*
 * Turns the clip part of a state's JSON into an AnimationClip, checking it against the parameters
 * already read and the objects in the scene. readClip takes the scalar settings first, then passes
 * each curve to readCurve, which calls readKeys, and the event list to readEvents. Problems go to
 * the shared reader and reading mostly carries on, so one load can report many mistakes. A
 * returned clip may therefore lack its bad parts; readController decides at the end whether the
 * result is used.
 */
#include "platform/anim/detail/clip_json.h"

#include "platform/core/json_file.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <array>
#include <cmath>

namespace hf {

namespace {

using nlohmann::json;

// propertyNamed and propertyList both walk this list, so a new property can be read from a scene
// file once it is added here. The order is the one shown in error messages.
constexpr std::array kProperties = {CurveProperty::Position,   CurveProperty::Rotation,
                                    CurveProperty::Scale,      CurveProperty::Color,
                                    CurveProperty::FillAmount, CurveProperty::Active};

std::optional<CurveProperty> propertyNamed(std::string_view name) {
    for (CurveProperty p : kProperties)
        if (curvePropertyName(p) == name) return p;
    return std::nullopt;
}

std::string propertyList() {
    std::string out;
    for (CurveProperty p : kProperties)
        out += (out.empty() ? "" : ", ") + std::string(curvePropertyName(p));
    return out;
}

// The shapes are for messages; the number of entries actually demanded comes from
// curvePropertyWidth, so the two have to agree.
std::string keyShape(CurveProperty property) {
    switch (property) {
    case CurveProperty::Position:
    case CurveProperty::Rotation:
    case CurveProperty::Scale:
        return "[time, x, y, z]";
    case CurveProperty::Color:
        return "[time, r, g, b, a]";
    case CurveProperty::FillAmount:
        return "[time, amount]";
    case CurveProperty::Active:
        return "[time, true or false]";
    }
    return "[time, value]";
}

bool isFinite(const json& v) { return isFiniteFloat(v); }

// The widget a property writes to must be there when the scene is read, not fail silently later.
std::string missingWidget(CurveProperty property, const GameObject& target) {
    // Color accepts either widget, matching the write in clip_pose.cpp, which tries Image before
    // Text. An empty result means that nothing is missing.
    if (property == CurveProperty::Color && !target.get<Image>() && !target.get<Text>())
        return "object " + inQuotes(target.id()) + " has no Image or Text to colour";
    if (property == CurveProperty::FillAmount && !target.get<Image>())
        return "object " + inQuotes(target.id()) + " has no Image to fill";
    return {};
}

// Needs curve.property to be set already, since it decides the key width and whether booleans are
// allowed. Bad keys are reported and skipped, so the rest still get checked.
void readKeys(const json& keys,
              const std::string& path,
              AnimationCurve& curve,
              AnimJsonReader& reader) {
    if (!reader.expectArray(keys, path, "keys")) return;
    if (keys.empty()) {
        reader.error(path, "a curve needs at least one key");
        return;
    }
    const std::size_t width = curvePropertyWidth(curve.property);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = childPath(path, i);
        const json& key = keys[i];
        // One more than the width, for the time in front: a position key has 4 entries, a
        // fillAmount key 2.
        if (!key.is_array() || key.size() != width + 1) {
            reader.error(keyPath, "a " + inQuotes(curvePropertyName(curve.property)) + " key is " +
                                      keyShape(curve.property) + ", got " + shortDump(key));
            continue;
        }
        bool numbers = true;
        for (std::size_t j = 0; j < key.size(); ++j) {
            // Booleans pass for the values of an active curve but not for its time at index 0.
            // Plain numbers are accepted there too.
            const bool flag =
                curve.property == CurveProperty::Active && j > 0 && key[j].is_boolean();
            if (flag || isFinite(key[j])) continue;
            reader.error(childPath(keyPath, j), "expected a number, got " + shortDump(key[j]));
            numbers = false;
        }
        if (!numbers) continue;
        const float time = key[0].get<float>();
        // Equal times are refused as well, because sampleCurve divides by the gap between
        // neighbouring keys. Keys at 0, 1, 1 keep the first two; the third is compared with the
        // last accepted time, not with a skipped key.
        if (!curve.times.empty() && time <= curve.times.back()) {
            reader.error(childPath(keyPath, 0), "key times must increase, got " +
                                                    shortDump(key[0]) + " after " +
                                                    json(curve.times.back()).dump());
            continue;
        }
        // Time and values are appended together after the whole key has passed, so values stays at
        // width numbers per entry in times.
        curve.times.push_back(time);
        for (std::size_t j = 1; j < key.size(); ++j)
            curve.values.push_back(key[j].is_boolean() ? (key[j].get<bool>() ? 1.0f : 0.0f)
                                                       : key[j].get<float>());
    }
}

// A wrong target or widget sets ok to false and reading goes on, so mistakes in the keys show up
// in the same load. Without a usable property or keys there is nothing further to check, and it
// returns at once.
std::optional<AnimationCurve>
readCurve(const json& raw, const std::string& path, GameObject* owner, AnimJsonReader& reader) {
    if (!reader.expectObject(raw, path, "a curve")) return std::nullopt;
    reader.onlyKeys(raw, {"target", "property", "keys"}, path);
    AnimationCurve curve;
    bool ok = true;

    GameObject* target = owner;
    if (raw.contains("target")) {
        const std::string targetPath = childPath(path, "target");
        const json& spelled = raw["target"];
        std::string text = spelled.is_string() ? spelled.get<std::string>() : std::string();
        // At least one character must follow the '@', so a lone "@" is reported as a malformed
        // reference and not as a missing object.
        if (text.size() < 2 || text[0] != '@') {
            reader.error(targetPath, "expected a reference \"@object\", got " + shortDump(spelled));
            ok = false;
        } else if (GameObject* found = reader.refs().findObject(text.substr(1))) {
            // Set even if the reference names the owner itself: an explicit target is resolved
            // through the Ref from then on.
            curve.onOwnObject = false;
            curve.target.reset(found);
            target = found;
        } else {
            reader.error(targetPath, "reference to a missing object " + inQuotes(text.substr(1)));
            ok = false;
        }
    }

    const std::string propertyPath = childPath(path, "property");
    if (!raw.contains("property")) {
        reader.error(path, "a curve needs a \"property\" (" + propertyList() + ")");
        return std::nullopt;
    }
    const json& name = raw["property"];
    auto property = name.is_string() ? propertyNamed(name.get<std::string>()) : std::nullopt;
    if (!property) {
        reader.error(propertyPath,
                     "unknown property " + shortDump(name) + " (" + propertyList() + ")");
        return std::nullopt;
    }
    curve.property = *property;
    // With no owner and no explicit target there is no object to inspect, so the widget check is
    // skipped. It is also skipped after a bad target, where it would test the owner instead.
    if (ok && target) {
        std::string why = missingWidget(curve.property, *target);
        if (!why.empty()) {
            reader.error(propertyPath, why);
            ok = false;
        }
    }

    if (!raw.contains("keys")) {
        reader.error(path, "a curve needs \"keys\"");
        return std::nullopt;
    }
    readKeys(raw["keys"], childPath(path, "keys"), curve, reader);
    if (!ok) return std::nullopt;
    return curve;
}

// Needs clip.length to be set, as event times are checked against it. Events may be listed in any
// order, because stepClip sorts the ones that come due.
void readEvents(const json& list,
                const std::string& path,
                AnimationClip& clip,
                AnimJsonReader& reader) {
    if (!reader.expectArray(list, path, "events")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string eventPath = childPath(path, i);
        const json& raw = list[i];
        if (!reader.expectObject(raw, eventPath, "an event")) continue;
        reader.onlyKeys(raw, {"time", "action"}, eventPath);
        ClipEvent event;
        if (!raw.contains("time") || !isFinite(raw["time"])) {
            reader.error(childPath(eventPath, "time"), "an event needs a \"time\" (a number)");
            continue;
        }
        event.time = raw["time"].get<float>();
        // Both ends are allowed. An event at exactly the length still fires in a clip that does
        // not loop, since its time is capped at the length and the step includes its end.
        if (event.time < 0.0f || event.time > clip.length) {
            reader.error(childPath(eventPath, "time"),
                         "outside the clip (0 to " + json(clip.length).dump() + " s)");
            continue;
        }
        if (!raw.contains("action")) {
            reader.error(eventPath, "an event needs an \"action\" \"@object:Script.operation\"");
            continue;
        }
        if (!event.action.load(raw["action"], reader.refs(), childPath(eventPath, "action"),
                               reader.errors()))
            continue;
        // An action can load without failing and still name no operation; such an event would have
        // nothing to invoke.
        if (!event.action.isSet()) {
            reader.error(childPath(eventPath, "action"), "an event needs an operation, not null");
            continue;
        }
        clip.events.push_back(std::move(event));
    }
}

} // namespace

// Returns nullopt for a state without a clip and for an unusable length. Other errors still return
// a clip, so that readTransitions can look at its loop flag instead of reporting a missing clip as
// well.
std::optional<AnimationClip> readClip(const json& state,
                                      const std::string& path,
                                      const AnimatorController& controller,
                                      GameObject* owner,
                                      AnimJsonReader& reader) {
    if (!state.contains("length")) {
        // Clip keys without a length would be silently ignored; say so instead.
        for (const char* key : {"loop", "speed", "speedParameter", "curves", "events"})
            if (state.contains(key))
                reader.error(childPath(path, key), "a clip needs a \"length\"");
        return std::nullopt;
    }
    AnimationClip clip;
    const json& length = state["length"];
    // The finite test comes first, so get<double>() is not called on a string or other non-number.
    // Zero is refused because normalizedTime divides by the length.
    if (!isFinite(length) || length.get<double>() <= 0.0) {
        reader.error(childPath(path, "length"),
                     "expected a length in seconds above 0, got " + shortDump(length));
        return std::nullopt;
    }
    clip.length = length.get<float>();

    if (state.contains("loop")) {
        if (state["loop"].is_boolean())
            clip.loop = state["loop"].get<bool>();
        else
            reader.error(childPath(path, "loop"),
                         "expected true or false, got " + shortDump(state["loop"]));
    }
    // Zero is a valid speed: the clip then stands at its current time while still being posed. A
    // bad value is reported and the default of 1 stays.
    if (state.contains("speed")) {
        const json& speed = state["speed"];
        if (isFinite(speed) && speed.get<double>() >= 0.0)
            clip.speed = speed.get<float>();
        else
            reader.error(childPath(path, "speed"),
                         "expected a speed of 0 or more, got " + shortDump(speed));
    }
    if (state.contains("speedParameter")) {
        const std::string speedPath = childPath(path, "speedParameter");
        const json& name = state["speedParameter"];
        // Looks in the controller being built, so the parameters must have been read before the
        // states. The index is stored in place of the name to spare stepClip a search each step.
        auto index =
            name.is_string() ? controller.parameterIndex(name.get<std::string>()) : std::nullopt;
        if (!index) {
            reader.error(speedPath, "no parameter " + shortDump(name));
        } else if (controller.parameters[*index].kind != ParameterKind::Float) {
            reader.error(speedPath,
                         "parameter " + shortDump(name) + " is a " +
                             std::string(parameterKindName(controller.parameters[*index].kind)) +
                             ", not a float");
        } else {
            clip.speedParameter = index;
        }
    }
    if (state.contains("curves")) {
        const std::string curvesPath = childPath(path, "curves");
        const json& curves = state["curves"];
        // A curve that could not be read is left out, and the loop goes on to report errors in the
        // later ones.
        if (reader.expectArray(curves, curvesPath, "curves"))
            for (std::size_t i = 0; i < curves.size(); ++i)
                if (auto curve = readCurve(curves[i], childPath(curvesPath, i), owner, reader))
                    clip.curves.push_back(std::move(*curve));
    }
    if (state.contains("events"))
        readEvents(state["events"], childPath(path, "events"), clip, reader);
    return clip;
}

} // namespace hf
