// The two ways out of the level (the car, the generator and the lever), registered by the names
// scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerEndingScripts(ClassRegistry& registry);

} // namespace hf
