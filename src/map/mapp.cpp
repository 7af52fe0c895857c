#include "map/mapp.h"

namespace hf {

void Mapp::start() {}
void Mapp::update() {}
void Mapp::ADsYesNo() {}
void Mapp::Yes() {}
void Mapp::No() {}
void Mapp::mapOn() {}
void Mapp::mapOn2() {}
void Mapp::openMap() {}

Routine Mapp::map_Cour() {
    co_await wait(0);
    sitPC = true;
}

Routine Mapp::map_Cour2() {
    co_await wait(0);
    sitPC = false;
}

} // namespace hf
