#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hf {

// The player's preferences: float values under string keys, kept in memory and
// saved to a JSON file. Saving never stops the game: every disk problem becomes a
// warning (starting with "PREFS: ") and the values stay usable in memory.
//
// Writes happen from tick() when something changed, at most once a second, and
// from flush() (also run by the destructor). Each write replaces the file
// atomically and keeps the previous good file as "<file>.bak"; a file that cannot
// be parsed is moved aside as "<file>.corrupt" and the backup is used instead.
// Used from one thread (the game loop).
class Prefs {
public:
    using Warn = std::function<void(const std::string&)>;
    using EnvLookup = std::function<const char*(const char*)>; // like getenv

    // A store that never touches disk.
    static Prefs inMemory();

    // Loads the file now. An empty path gives an in-memory store (with a warning).
    Prefs(std::filesystem::path file, Warn warn);

    // $XDG_CONFIG_HOME/hollowfield/prefs.json, or ~/.config/hollowfield/prefs.json
    // when that is unset, empty or not absolute. Empty when no home can be found.
    static std::filesystem::path defaultFile();
    static std::filesystem::path defaultFile(const EnvLookup& env);

    Prefs(Prefs&& other) noexcept;
    Prefs& operator=(Prefs&& other) noexcept;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    bool hasKey(const std::string& key) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    // Non-finite values are refused (JSON has no way to write them) and warned about once.
    void setFloat(const std::string& key, float value);
    void deleteAll();

    // Call once per frame with a monotonic clock. A clock that jumps back counts as
    // a second having passed.
    void tick(double nowSeconds);
    // Writes now if anything changed since the last write.
    void flush();

private:
    Prefs() = default;

    void load();
    void restoreFromBackup(std::string message);
    void save();
    void report(const std::string& message) const noexcept;

    std::filesystem::path file_; // empty: memory only
    Warn warn_;
    std::map<std::string, float> values_;
    bool dirty_ = false;
    // The file on disk is one we loaded or wrote, so it is worth keeping as the backup.
    bool fileIsGood_ = false;
    bool writeWarned_ = false;
    bool nonFiniteWarned_ = false;
    std::optional<double> lastSaveAttempt_;
};

} // namespace hf
