// How the runner wants navigation meshes made: an engine service, added by whoever drives the
// engine; without it meshes are cached in the user's cache folder.
#pragma once

#include "platform/core/engine.h"

#include <filesystem>

namespace hf {

struct NavOptions final : EngineService {
    bool useCache = true; // false (--no-nav-cache): every load builds, nothing is read or written
    std::filesystem::path cacheFolder; // empty: navCacheFolder()
};

} // namespace hf
