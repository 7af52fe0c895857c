/*
 * Turns a sound name from JSON into a shared clip, and back into the name for the dump. A failed
 * load adds an error and leaves the clip held before untouched; only null or a clip that was found
 * replaces it.
 */
#include "platform/audio/audio_clip_ref.h"

#include "platform/audio/audio_library.h"
#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

bool AudioClipRef::load(const nlohmann::json& value,
                        const RefResolver& refs,
                        const std::string& path,
                        std::vector<std::string>& errors) {
    std::optional<std::string> named;
    if (!readAssetName(value, path, "a sound name", named, errors)) return false;
    if (!named) {
        reset();
        return true;
    }
    const std::string& name = *named;
    const AudioLibrary* library = refs.engine() ? refs.engine()->service<AudioLibrary>() : nullptr;
    if (!library) {
        errors.push_back(path + ": no sound library to find \"" + name + "\" in");
        return false;
    }
    // Asked before findShared, which returns null both for unknown names and for malformed
    // recipes; this check lets the two get different errors.
    if (!library->has(name)) {
        errors.push_back(path + ": unknown sound \"" + name + "\"");
        return false;
    }
    auto clip = library->findShared(name);
    if (!clip) {
        errors.push_back(path + ": the recipe of sound \"" + name + "\" is malformed");
        return false;
    }
    reset(std::move(clip));
    return true;
}

nlohmann::json AudioClipRef::dump() const {
    if (!clip_) return nullptr;
    return clip_->name();
}

} // namespace hf
