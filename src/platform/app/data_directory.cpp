/*
 * Picks the folder from two environment variables, read through a lookup the caller supplies so
 * that other values than the process's own can decide; the folder is neither created nor checked
 * here.
 */
#include "platform/app/data_directory.h"

#include <cstdlib>
#include <string_view>

namespace hf {

namespace fs = std::filesystem;

fs::path gameDataDirectory(const EnvLookup& env) {
    const auto lookup = [&env](const char* name) -> std::string_view {
        // An empty lookup function and an unset variable both become an empty view.
        const char* value = env ? env(name) : nullptr;
        return value == nullptr ? std::string_view() : std::string_view(value);
    };
    // A relative value is invalid for this variable and must be ignored.
    if (const auto xdg = lookup("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "hollowfield";
    if (const auto home = lookup("HOME"); !home.empty() && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "hollowfield";
    return {};
}

fs::path gameDataDirectory() {
    return gameDataDirectory([](const char* name) { return std::getenv(name); });
}

} // namespace hf
