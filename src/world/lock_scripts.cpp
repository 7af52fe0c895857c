#include "platform/core/class_registry.h"
#include "world/cepo4ka.h"
#include "world/doski.h"
#include "world/open_door.h"
#include "world/world_scripts.h"
#include "world/zamok.h"

namespace hf {

void registerLockScripts(ClassRegistry& registry) {
    registry.add<openDoor>("openDoor");
    registry.add<openDoor2>("openDoor2");
    registry.add<zamok>("zamok");
    registry.add<zamok2>("zamok2");
    registry.add<cepo4ka>("cepo4ka");
    registry.add<Doski>("Doski");
    registry.add<Doski1>("Doski1");
    registry.add<Doski2>("Doski2");
}

} // namespace hf
