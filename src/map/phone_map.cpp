#include "map/phone_map.h"

namespace hf {

void PhoneMap::MapOn() {}
void PhoneMap::MapOff() {}

} // namespace hf
