#include "endings/ending_scripts.h"

#include "endings/car.h"
#include "endings/electro_end.h"
#include "endings/generator.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerEndingScripts(ClassRegistry& registry) {
    registry.add<car>("car");
    registry.add<Generator>("Generator");
    registry.add<ElectroEnd>("ElectroEnd");
}

} // namespace hf
