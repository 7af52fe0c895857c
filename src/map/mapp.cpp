#include "map/mapp.h"

#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace hf {

namespace {

constexpr int kInterstitialTurn = 6;

// Only an advert that can play now is offered; nothing waits for how it ends.
void showIfReady(AdsService& ads, const std::string& placement) {
    if (ads.isReady(placement)) ads.show(placement);
}

} // namespace

void Mapp::start() {
    AdsService& ads = engine().ads();
    if (ads.isSupported()) ads.initialize(engine().adsGameId(), false);
}

void Mapp::update() {
    for (const char* key : {"tab", "m"}) {
        // sitPC only turns in the next frame, so one press opens or closes, never both.
        if (input().getKeyDown(key) && !sitPC) mapOn();
        if (input().getKeyDown(key) && sitPC) mapOn2();
    }
}

void Mapp::ADsYesNo() {
    if (blocked()) return;
    if (AdsTrue) {
        mapOn();
        return;
    }
    yesNo->setActive(true);
    time().timeScale = 0.0f;
}

void Mapp::Yes() {
    time().timeScale = 1.0f;
    AdsTrue = true;
    yesNo->setActive(false);
    // Unlike mapOn() this never wraps: a count of 6 goes to 7 and the map offers no more.
    AdsCheck += 1;
    showIfReady(engine().ads(), "rewardedVideo");
    openMap();
}

void Mapp::No() {
    yesNo->setActive(false);
    time().timeScale = 1.0f;
}

void Mapp::mapOn() {
    if (blocked()) return;
    openMap();
    if (AdsCheck == kInterstitialTurn) showIfReady(engine().ads(), "video");
    AdsCheck = AdsCheck == kInterstitialTurn ? 1 : AdsCheck + 1;
}

void Mapp::mapOn2() {
    map1->setActive(false);
    cammap->setActive(false);
    mapIcon1->setEnabled(true);
    mapIcon2->setEnabled(false);
    startRoutine(map_Cour2());
}

void Mapp::openMap() {
    map1->setActive(true);
    cammap->setActive(true);
    mapIcon1->setEnabled(false);
    mapIcon2->setEnabled(true);
    startRoutine(map_Cour());
}

Routine Mapp::map_Cour() {
    co_await wait(0);
    sitPC = true;
}

Routine Mapp::map_Cour2() {
    co_await wait(0);
    sitPC = false;
}

} // namespace hf
