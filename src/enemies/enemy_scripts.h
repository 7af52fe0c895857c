// The enemies' scene scripts, registered by the names the scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerEnemyScripts(ClassRegistry& registry);

} // namespace hf
