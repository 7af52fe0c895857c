// SpriteLibrary: the interface pictures by name, as an engine service. It reads the sprites
// folder once when it is made: every *.png (decoded to RGBA8) and every *.json sprite recipe
// (painted procedurally; see sprite_recipe.h). A sprite's name is its file's stem
// ("joystick_base.json" is "joystick_base"). Problems are reported as "SPRITE: ..." and leave the
// sprite out; nothing is fatal. Images are CPU side only: the renderer uploads them and
// uploads again when a sprite's version changes.
#pragma once

#include "platform/core/engine.h"
#include "platform/text/sprite_image.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Log;

class SpriteLibrary final : public EngineService {
public:
    // An empty library (tests add sprites to it).
    SpriteLibrary() = default;
    // Problems (a missing folder, an unreadable PNG, a malformed recipe as
    // "SPRITE: file: /json/path: reason", two files of one name) are kept in problems() and
    // written to `log` when given; later, an unknown name asked of find() logs
    // "SPRITE: unknown sprite \"x\"" once.
    explicit SpriteLibrary(const std::filesystem::path& folder, Log* log = nullptr);

    // Adds a sprite or replaces the one of the same name in place (its pointer stays valid and
    // its version grows).
    const SpriteImage& add(SpriteImage image);

    // Null for an unknown name.
    const SpriteImage* find(std::string_view name) const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, std::unique_ptr<SpriteImage>, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<std::string> problems_;
    Log* log_ = nullptr;
};

// Reads one sprite file (.png or .json); nothing, with "file: ..." lines in `errors`, when it
// cannot be used.
std::unique_ptr<SpriteImage> loadSpriteFile(const std::filesystem::path& file,
                                            std::vector<std::string>& errors);

} // namespace hf
