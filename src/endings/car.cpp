#include "endings/car.h"

#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/routine/fake_progress.h"

namespace hf {

namespace {
Color black(float alpha) { return Color{0, 0, 0, alpha}; }

// The level reloads with the last label, without a wait of its own.
constexpr ProgressStep kLoadingSteps[] = {{0.6, "8%"},  {0.5, "45%"}, {0.3, "46%"},
                                          {0.2, "65%"}, {0.4, "74%"}, {0.5, "86%"}};
} // namespace

void car::updateSpot() {
    const float dt = time().deltaTime;
    // Installing a part only counts it; the ending starts here, in the update after the third.
    if (end == 3) startEnding();
    if (alphabool) {
        alpha2 += dt;
        PanelEnd->color = black(alpha2);
        if (alpha2 >= 1.0f) {
            player->setActive(false);
            cameraEnd->setActive(true);
            alphabool = false;
            startRoutine(startEnd());
            startRoutine(startEnd2());
        }
    }
    // No lower bound: below 0 the panel simply shows as clear.
    if (minusAlpha) {
        alpha2 -= dt;
        PanelEnd->color = black(alpha2);
    }
}

void car::probeEntered() {
    // The checklist shows on every entry and, unlike the other spots, an entry stops its fade.
    showHint();
    ghost = false;
    installParts();
}

void car::installParts() {
    auto install = [this](CarryableItem& item, Image& crossed) {
        if (!inHand(item)) return;
        useUp(item, *item.drop);
        crossed.setEnabled(false);
        ++end;
        repair->play();
    };
    install(*canistra, *carCrest1);
    install(*electro, *carCrest2);
    install(*carkey, *carCrest3);
}

void car::startEnding() {
    panelEnd1->setActive(true);
    for (const Ref<GameObject>* off :
         {&disable1, &disable2, &disable3, &disable4, &disable5, &disable6, &disable7, &disable8,
          &disable9, &disable10, &disable11, &disable12, &disable13, &disable14})
        (*off)->setActive(false);
    alphabool = true;
    end = 0;
    log().write("end");
}

Routine car::startEnd() {
    co_await wait(2);
    minusAlpha = true;
    anim->setEnabled(true);
    repair->playOneShot(carEngine);
}

Routine car::startEnd2() {
    co_await wait(6);
    DeathText->setActive(true);
}

void car::restart() {
    loadscene1->setActive(true);
    loadscene->setBool("startanim", true);
    startRoutine(startload());
    canvalsEnd->setActive(false);
    // The advert is a bonus: the reload goes ahead whether one shows or not.
    AdsService& service = engine().ads();
    if (service.isReady()) service.show("rewardedVideo");
}

void car::Exit() { sceneManager().quit(); }

Routine car::startload() {
    return fakeProgress(
        kLoadingSteps, [this](std::string_view label) { numberload->text = label; },
        [this] {
            SceneManager& scenes = sceneManager();
            scenes.loadScene(scenes.activeSceneName());
        });
}

} // namespace hf
