// The level's interface scripts (the pause and settings script), registered by the names scene
// files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerHudScripts(ClassRegistry& registry);

} // namespace hf
