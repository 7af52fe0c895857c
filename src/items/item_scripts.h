// The carryable items and the two small scripts beside them, registered by the names the scene
// files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerItemScripts(ClassRegistry& registry);

} // namespace hf
