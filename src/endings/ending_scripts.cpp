#include "endings/ending_scripts.h"

#include "platform/core/class_registry.h"

namespace hf {

void registerEndingScripts(ClassRegistry&) {}

} // namespace hf
