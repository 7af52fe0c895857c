/*
 * Adds the map view and the phone to the class registry together.
 */
#include "map/map_scripts.h"

#include "map/mapp.h"
#include "map/phone_map.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerMapScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, Mapp);
    HF_REGISTER(registry, PhoneMap);
}

} // namespace hf
