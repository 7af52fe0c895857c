// The player's scene scripts, registered by the names the scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerPlayerScripts(ClassRegistry& registry);

} // namespace hf
