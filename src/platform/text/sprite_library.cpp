/*
 * Turns a folder of PNG pictures and JSON recipes into named images in memory and answers lookups
 * by name. The constructor lists and sorts the folder, then hands each file to loadSpriteFile(),
 * which picks a reader by extension and returns null with error lines on failure. Those lines
 * gather in problems_ and go to the log after the scan. Each image sits behind its own pointer, so
 * add() can overwrite one without changing the address that find() gave out.
 */
#include "platform/text/sprite_library.h"

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/files/read_file.h"
#include "platform/text/sprite_painter.h"

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace hf {

namespace {

// Far past any interface picture the game draws.
constexpr std::size_t kMaxPngBytes = std::size_t{64} << 20;

std::unique_ptr<SpriteImage> loadPng(const std::filesystem::path& file,
                                     const std::string& shown,
                                     std::vector<std::string>& errors) {
    const files::ReadResult read = files::readRegularFile(file, kMaxPngBytes);
    if (!read.ok()) {
        errors.push_back(shown + ": the image " + read.problem);
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below uses w * h * 4 bytes; `channels` receives the file's own count. The length parameter
    // is an int, and the 64 MiB limit given to the read is well within it.
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(read.text.data()),
                              static_cast<int>(read.text.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        errors.push_back(shown + ": cannot read the image (" + (why ? why : "unknown reason") +
                         ")");
        return nullptr;
    }
    auto image = std::make_unique<SpriteImage>();
    image->name = file.stem().string();
    image->width = w;
    image->height = h;
    // The pixels are copied because the decoder's buffer must be returned through stbi_image_free.
    // The border keeps its zero default, so a PNG sprite stretches as a whole.
    image->pixels.assign(data,
                         data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

std::unique_ptr<SpriteImage> loadRecipe(const std::filesystem::path& file,
                                        const std::string& shown,
                                        std::vector<std::string>& errors) {
    const std::optional<nlohmann::json> doc = readJsonFile(file, shown, errors);
    if (!doc) return nullptr;
    // Painting allocates and loops by the recipe's sizes without checking them, so it must come
    // after readSpriteRecipe() has accepted the document.
    auto recipe = readSpriteRecipe(*doc, shown, errors);
    if (!recipe) return nullptr;
    return std::make_unique<SpriteImage>(paintSprite(*recipe, file.stem().string()));
}

} // namespace

std::unique_ptr<SpriteImage> loadSpriteFile(const std::filesystem::path& file,
                                            std::vector<std::string>& errors) {
    const std::string shown = file.filename().string();
    const std::string extension = file.extension().string();
    // The comparison is exact, so ".PNG" is not accepted here, and the folder scan passes over it
    // without a report.
    if (extension == ".png") return loadPng(file, shown, errors);
    if (extension == ".json") return loadRecipe(file, shown, errors);
    errors.push_back(shown + ": not a sprite (expected .png or .json)");
    return nullptr;
}

SpriteLibrary::SpriteLibrary(const std::filesystem::path& folder, Log* log) : log_(log) {
    std::error_code ec;
    // The error_code form returns false for a missing or unreadable folder instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        problems_.push_back("SPRITE: no sprites folder at " + folder.string() +
                            "; every sprite name is unknown");
    } else {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".png" || extension == ".json"))
                files.push_back(entry.path());
        }
        // Sorted, so problems and the winner of a name clash are the same on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string name = file.stem().string();
            // Given "pad.json" and "pad.png", the JSON file sorts first and wins. If it fails to
            // load, the name is still free and the PNG gets its turn.
            if (has(name)) {
                problems_.push_back("SPRITE: " + file.filename().string() +
                                    ": another file already gives the sprite \"" + name +
                                    "\"; this one is ignored");
                continue;
            }
            std::vector<std::string> errors;
            if (auto image = loadSpriteFile(file, errors)) sprites_[name] = std::move(image);
            for (auto& e : errors) problems_.push_back("SPRITE: " + e);
        }
    }
    if (log_)
        for (const auto& p : problems_) log_->write(p);
}

const SpriteImage& SpriteLibrary::add(SpriteImage image) {
    auto it = sprites_.find(image.name);
    if (it == sprites_.end()) {
        // The name is copied first because moving the image empties or alters image.name, which is
        // also needed as the key. A new sprite keeps the version it came with.
        std::string name = image.name;
        return *(sprites_[name] = std::make_unique<SpriteImage>(std::move(image)));
    }
    // The count continues from the stored picture and ignores the incoming one's version:
    // replacing a sprite at version 3 gives 4, whatever the new image says. It has to be read
    // before the move overwrites it.
    const std::uint64_t version = it->second->version;
    *it->second = std::move(image);
    it->second->version = version + 1;
    return *it->second;
}

const SpriteImage* SpriteLibrary::find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        // insert() reports true only the first time, so asking for a missing sprite every frame
        // logs one line. Without a log the name is not recorded.
        if (log_ && reportedUnknown_.insert(std::string(name)).second)
            log_->write("SPRITE: unknown sprite \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second.get();
}

bool SpriteLibrary::has(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, image] : sprites_) out.push_back(name);
    return out;
}

} // namespace hf
