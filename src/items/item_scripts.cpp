#include "items/item_scripts.h"

#include "items/hand_zanyato.h"
#include "items/item_members.h"
#include "items/pizza.h"
#include "items/take_script.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerItemScripts(ClassRegistry& registry) {
    registry.add<podborKey>("podborKey");
    registry.add<podborStone>("podborStone");
    registry.add<podborElectro>("podborElectro");
    registry.add<podborCanistra>("podborCanistra");
    registry.add<podborAutokey>("podborAutokey");
    registry.add<podborBolt>("podborBolt");
    registry.add<podborMont>("podborMont");
    registry.add<podborKey2>("podborKey2");
    registry.add<podborSecator>("podborSecator");
    registry.add<podborKran>("podborKran");
    registry.add<podborLopata>("podborLopata");
    registry.add<podborCanistra2>("podborCanistra2");
    registry.add<HandZanyato>("HandZanyato");
    registry.add<takeScript>("takeScript");
    registry.add<pizza>("pizza");
}

} // namespace hf
