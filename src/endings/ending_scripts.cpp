/*
 * Adds car, Generator and ElectroEnd to the caller's registry; the includes supply the full types
 * the header leaves out.
 */
#include "endings/ending_scripts.h"

#include "endings/car.h"
#include "endings/electro_end.h"
#include "endings/generator.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerEndingScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, car);
    HF_REGISTER(registry, Generator);
    HF_REGISTER(registry, ElectroEnd);
}

} // namespace hf
