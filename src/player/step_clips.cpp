/*
 * Reads and writes a footstep pair as a two-element array, leaving each name to its AudioClipRef
 * and adding the element's index to the path in errors.
 */
#include "player/step_clips.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

bool StepClips::load(const nlohmann::json& value,
                     const RefResolver& refs,
                     const std::string& path,
                     std::vector<std::string>& errors) {
    if (!value.is_array() || value.size() != 2) {
        errors.push_back(path + ": expected a pair of sound names, got " + shortDump(value));
        return false;
    }
    AudioClipRef* const slots[2] = {&first_, &second_};
    bool ok = true;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (value[i].is_null()) {
            errors.push_back(at + ": a step needs a sound, not null");
            ok = false;
            continue;
        }
        // load() stands left of the && so that the second name is still read, and its errors
        // reported, after the first has failed.
        ok = slots[i]->load(value[i], refs, at, errors) && ok;
    }
    return ok;
}

nlohmann::json StepClips::dump() const {
    return nlohmann::json::array({first_.dump(), second_.dump()});
}

} // namespace hf
