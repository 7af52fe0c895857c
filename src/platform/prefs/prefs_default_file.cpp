#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/prefs/prefs.h"

namespace hf {

namespace fs = std::filesystem;

namespace {

// HOME can be missing when the game is started by a service manager; the password
// database still knows where the player lives.
std::string homeFromPasswd() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

} // namespace

fs::path Prefs::defaultFile() {
    std::string passwdHome;
    return defaultFile([&passwdHome](const char* name) -> const char* {
        const char* value = std::getenv(name);
        if ((value == nullptr || *value == '\0') && std::string_view(name) == "HOME") {
            passwdHome = homeFromPasswd();
            return passwdHome.c_str();
        }
        return value;
    });
}

fs::path Prefs::defaultFile(const EnvLookup& env) {
    const auto lookup = [&env](const char* name) -> std::string_view {
        const char* value = env ? env(name) : nullptr;
        return value == nullptr ? std::string_view() : std::string_view(value);
    };
    fs::path configHome;
    // Relative values are invalid for this variable and must be ignored.
    if (const auto xdg = lookup("XDG_CONFIG_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        configHome = xdg;
    } else if (const auto home = lookup("HOME"); !home.empty()) {
        configHome = fs::path(home) / ".config";
    } else {
        return {};
    }
    return configHome / "hollowfield" / "prefs.json";
}

} // namespace hf
