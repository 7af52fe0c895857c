// Animator: a small state machine of keyframed clips on a scene object. Scripts steer it through
// named parameters (bools, floats, triggers); transitions between states test them; the current
// state's clip writes positions, rotations, scales, colours, fill amounts and active flags, and
// fires events that invoke operations of scene scripts. AnimatorSystem advances every live
// animator once a frame by the scaled frame time.
//
// The scene file gives the whole controller in the field `controller`:
//   {"parameters": {"startanim": "bool", "animSpeed": {"kind": "float", "default": 1},
//                   "ttrigger": "trigger"},
//    "states": [{"name": "idle"},
//               {"name": "loading", "length": 1.0, "loop": false, "speed": 1,
//                "speedParameter": "animSpeed",
//                "curves": [{"target": "@bar", "property": "fillAmount", "keys": [[0, 0], [1,
//                1]]}], "events": [{"time": 1.0, "action": "@menuRoot:menu.startload"}]}],
//    "transitions": [{"from": "idle", "to": "loading", "exitTime": 1,
//                     "conditions": [{"parameter": "startanim", "equals": true},
//                                    {"parameter": "animSpeed", "greater": 0.1},
//                                    {"parameter": "ttrigger"}]}]}
// A state without "length" has no clip. Curve properties: position, rotation (local Euler
// degrees), scale, color (the target's Image, else its Text), fillAmount (Image), active (steps).
#pragma once

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Animator final : public Component {
public:
    // The `controller` field: reads the controller, dumps the run state.
    class ControllerField final : public CustomField {
    public:
        explicit ControllerField(Animator& owner) : owner_(owner) {}
        bool load(const nlohmann::json& value,
                  const RefResolver& refs,
                  const std::string& path,
                  std::vector<std::string>& errors) override;
        // {"state": name, "time": seconds into its clip, "parameters": {name: value, ...}}
        nlohmann::json dump() const override;

    private:
        Animator& owner_;
    };

    Animator() = default;

    FIELDS((ControllerField, controller, *this))

    // Unknown names (or a parameter of another kind) log one "ANIM: ..." line and do nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const { return graph_.findParameter(name) != nullptr; }

    // Replaces the controller and starts over in its first state.
    void setController(AnimatorController controller);
    const AnimatorController& definition() const { return graph_; }

    // Empty when the controller has no states.
    std::string_view currentState() const;
    // Seconds into the current state's clip (within one pass for a looping clip).
    float stateTime() const;
    // How far the clip has played: 1 at its end, past 1 after loops; 1 for a state without a clip.
    float normalizedTime() const;

    // One step of `dt` seconds of game time: the first transition that holds fires, then the
    // current clip advances, writes its curves and fires the events it passed. A disabled
    // animator, or a step of no time, changes nothing.
    void advance(float dt);

private:
    const AnimatorParameter* parameter(std::string_view name, ParameterKind kind) const;
    AnimatorParameter* parameter(std::string_view name, ParameterKind kind);
    bool holds(const AnimatorTransition& transition) const;
    void enter(std::size_t state);
    void stepClip(const AnimationClip& clip, float dt);

    AnimatorController graph_;
    std::size_t state_ = 0;
    double time_ = 0.0; // seconds played in the current state, not wrapped by loops
    bool fresh_ = true; // no step yet in this state: an event at time 0 is still to come
};

} // namespace hf
