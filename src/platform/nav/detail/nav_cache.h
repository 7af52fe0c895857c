// The disk cache of built navigation meshes: one file per scene, led by a header that names the
// build's inputs by a hash, so that an unchanged scene skips the build and a changed, cut short or
// foreign file is built again (never trusted).
#pragma once

#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/nav_mesh_settings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Hash of everything a build depends on: the triangles, the doors' regions, the settings, the mesh
// library's format and this builder's revision.
std::uint64_t navBuildKey(const NavGeometry& geometry, const NavBuildSettings& settings);

// $XDG_CACHE_HOME/hollowfield, or ~/.cache/hollowfield when that is unset, empty or relative;
// empty when neither can be told.
std::filesystem::path navCacheFolder();
// The scene's file in `folder`.
std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::string_view scene);

// The mesh data stored for `key`, or nothing with the reason in `why` (missing, another key, cut
// short, damaged).
std::optional<std::vector<unsigned char>>
readNavCache(const std::filesystem::path& file, std::uint64_t key, std::string& why);
// Written to a temporary file beside it and renamed over it, so a reader never sees half a file.
bool writeNavCache(const std::filesystem::path& file,
                   std::uint64_t key,
                   const std::vector<unsigned char>& data,
                   std::string& why);

} // namespace hf
