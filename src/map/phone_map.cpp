/*
 * Switches the phone between raised and lowered; each method reverses the other's animator flag
 * and swaps which control image is enabled.
 */
#include "map/phone_map.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace hf {

namespace {
constexpr float kRaised = 1.0f;
constexpr float kLowered = 2.0f;
constexpr int kAdvertDraw = 3;
} // namespace

void PhoneMap::MapOn() {
    MapAnim->setBool("MapBool", true);
    MapOffing->setEnabled(true);
    thisMapOn->setEnabled(false);
    player->mapActiv = kRaised;
    reclam = random().range(0, kAdvertDraw + 1); // 0 to 3 inclusive
    // Of the four possible draws only 3 does anything, and that is just a log line.
    if (reclam == kAdvertDraw) log().write("реклама");
}

void PhoneMap::MapOff() {
    MapAnim->setBool("MapBool", false);
    MapOffing->setEnabled(false);
    thisMapOn->setEnabled(true);
    player->mapActiv = kLowered;
}

} // namespace hf
