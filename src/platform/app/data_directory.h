// Where the game keeps the files it writes for the player (screenshots): the XDG data home.
#pragma once

#include <filesystem>
#include <functional>

namespace hf {

using EnvLookup = std::function<const char*(const char*)>; // like getenv

// $XDG_DATA_HOME/hollowfield, or ~/.local/share/hollowfield when that is unset, empty or not
// absolute. Empty when no home can be found either.
std::filesystem::path gameDataDirectory(const EnvLookup& env);
std::filesystem::path gameDataDirectory();

} // namespace hf
