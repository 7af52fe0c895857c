#include "map/map_scripts.h"

#include "map/mapp.h"
#include "map/phone_map.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerMapScripts(ClassRegistry& registry) {
    registry.add<Mapp>("Mapp");
    registry.add<PhoneMap>("PhoneMap");
}

} // namespace hf
