/*
 * Keeps a map from sound name to either a recipe or a finished clip. The constructor fills it with
 * recipes, add() puts in finished clips, and findShared turns a recipe into its clip on first
 * request.
 */
#include "platform/audio/audio_library.h"

#include "platform/audio/clip_synthesis.h"
#include "platform/core/log.h"

#include <algorithm>

namespace hf {

AudioLibrary::AudioLibrary(const std::filesystem::path& folder, Log* log) : log_(log) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        problems_.push_back("AUDIO: no sounds folder at " + folder.string() +
                            "; every sound name is unknown");
    } else {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        // Sorted, so the problems come in the same order on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::vector<std::string> errors;
            // A malformed recipe keeps its name, with nothing behind it.
            Entry& entry = entries_[file.stem().string()];
            if (auto recipe = readClipRecipeFile(file, errors))
                entry.recipe = std::make_shared<ClipRecipe>(std::move(*recipe));
            // Collected first and logged together at the end, so problems() holds the same lines
            // whether or not there is a log.
            for (auto& e : errors) problems_.push_back("AUDIO: " + e);
        }
    }
    if (log_)
        for (const auto& p : problems_) log_->write(p);
}

void AudioLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name();
    // Replaces the whole entry, dropping any recipe of that name, so findShared returns this clip
    // as it is.
    entries_[name] = Entry{nullptr, std::move(clip)};
}

bool AudioLibrary::has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

std::shared_ptr<const AudioClip> AudioLibrary::findShared(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // insert().second is true only the first time a name goes in, which limits the log to one
        // line per name.
        if (log_ && reportedUnknown_.insert(std::string(name)).second)
            log_->write("AUDIO: unknown sound \"" + std::string(name) + "\"");
        return nullptr;
    }
    Entry& entry = it->second;
    // Runs at most once per recipe: the result is cached and the recipe released, even though the
    // method is const (the map is mutable). A malformed recipe has neither part, so null is
    // returned.
    if (!entry.clip && entry.recipe) {
        entry.clip = synthesiseClip(it->first, *entry.recipe);
        entry.recipe.reset();
    }
    return entry.clip;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

} // namespace hf
