// Reads an animator's controller from its scene-file JSON (see animator.h for the shape) and
// writes the animator's run state back for the state dump.
#pragma once

#include "platform/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hf {

class RefResolver;

// Fills `out` from `value`; false with "path: reason" lines in `errors` when it is malformed, in
// which case `out` is left as it was. `owner` is the animator's own object (may be null), the
// target of curves that name none. A null value is a controller with no states.
bool readController(const nlohmann::json& value,
                    const RefResolver& refs,
                    GameObject* owner,
                    const std::string& path,
                    AnimatorController& out,
                    std::vector<std::string>& errors);

} // namespace hf
