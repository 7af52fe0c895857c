// AudioLibrary: the game's sounds by name, as an engine service. It reads every recipe
// (*.json) of the sounds folder when it is made, reporting malformed ones, and synthesises each
// clip the first time it is asked for. A sound's name is its file's stem ("footstep.json" is
// "footstep"). Clips are immutable and shared by every source that plays them.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/clip_recipe.h"
#include "platform/core/engine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Log;

class AudioLibrary final : public EngineService {
public:
    // An empty library (tests add clips to it).
    AudioLibrary() = default;
    // Reads the recipes in `folder`. Problems (a missing folder, a malformed recipe as
    // "AUDIO: file: /json/path: reason") are kept in problems() and written to `log` when given;
    // later, an unknown name asked of find() logs "AUDIO: unknown sound \"x\"" once.
    explicit AudioLibrary(const std::filesystem::path& folder, Log* log = nullptr);

    // Adds or replaces a sound under its clip's name.
    void add(std::shared_ptr<const AudioClip> clip);

    // True for every recipe file of the folder, malformed ones included.
    bool has(std::string_view name) const;
    // The clip, synthesised on first use; null for an unknown name or a malformed recipe.
    const AudioClip* find(std::string_view name) const { return findShared(name).get(); }
    std::shared_ptr<const AudioClip> findShared(std::string_view name) const;

    std::vector<std::string> names() const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Entry {
        std::shared_ptr<ClipRecipe> recipe; // until synthesised
        std::shared_ptr<const AudioClip> clip;
    };

    mutable std::map<std::string, Entry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<std::string> problems_;
    Log* log_ = nullptr;
};

} // namespace hf
