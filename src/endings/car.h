// car: the broken car, the level's goal. Its zone shows the repair checklist and installs any of
// the three parts (canister, electrical part, car key) brought into it in the hand; the third one
// starts the ending: fade to black, the player off and the ending camera on, fade back in on the
// car driving off, then the closing screen. The electric ending starts the same sequence by
// writing `end` = 3. The car also owns the end screens' restart (a fake loading, then the level
// afresh) and quit.
#pragma once

#include "items/item_members.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hf {

class car final : public Behaviour {
public:
    Ref<Image> car1, car2, car3;
    Ref<Image> carCrest1, carCrest2, carCrest3;
    float alpha = 0.0f;
    float alpha2 = 0.0f;
    bool ghost = false;
    ObjectWith<podborCanistra> canistra;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborAutokey> carkey;
    int end = 0;
    Ref<Image> PanelEnd;
    Ref<GameObject> canvalsEnd;
    Ref<GameObject> player;
    Ref<GameObject> cameraEnd;
    Ref<Animator> anim;
    Ref<GameObject> DeathText;
    Ref<Text> numberload;
    AudioClipRef carEngine;
    Ref<Animator> loadscene;
    Ref<GameObject> loadscene1;
    Ref<GameObject> panelEnd1;
    Ref<GameObject> disable1, disable2, disable3, disable4, disable5, disable6, disable7;
    Ref<GameObject> disable8, disable9, disable10, disable11, disable12, disable13, disable14;
    Ref<GameObject> ads; // unused; kept so the scenes still load

    void restart();
    void Exit();

    LEGACY_FIELDS(car1,
                  car2,
                  car3,
                  carCrest1,
                  carCrest2,
                  carCrest3,
                  alpha,
                  alpha2,
                  ghost,
                  readonly(repair),
                  canistra,
                  electro,
                  carkey,
                  end,
                  PanelEnd,
                  readonly(alphabool),
                  canvalsEnd,
                  player,
                  cameraEnd,
                  readonly(minusAlpha),
                  anim,
                  DeathText,
                  numberload,
                  carEngine,
                  loadscene,
                  loadscene1,
                  panelEnd1,
                  disable1,
                  disable2,
                  disable3,
                  disable4,
                  disable5,
                  disable6,
                  disable7,
                  disable8,
                  disable9,
                  disable10,
                  disable11,
                  disable12,
                  disable13,
                  disable14,
                  ads)
    LEGACY_NEEDS(repair, zone)
    ACTIONS(restart, Exit)

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void installParts();
    void startEnding();
    Routine startEnd();
    Routine startEnd2();
    Routine startload();

    Ref<AudioSource> repair;
    bool alphabool = false;
    bool minusAlpha = false;
    Ref<Collider> zone;
};

} // namespace hf
