// The world's scene scripts, registered by the names the scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerWorldScripts(ClassRegistry& registry);

} // namespace hf
