// The world's scene scripts, registered by the names the scene files use. Each group of
// interactions registers its own classes.
#pragma once

namespace hf {

class ClassRegistry;

void registerWorldScripts(ClassRegistry& registry);

// Doors, padlocks, the chain and the boarded door.
void registerLockScripts(ClassRegistry& registry);
// The chest of drawers and the use spots (mound, rope, well).
void registerUseSpotScripts(ClassRegistry& registry);
// Ambient props and area boundaries.
void registerPropScripts(ClassRegistry& registry);

} // namespace hf
