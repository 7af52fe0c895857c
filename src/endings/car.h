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
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "spots/use_spot.h"

namespace hf {

class car final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (Ref<Image>, car1), // the checklist: the three parts' pictures
                (Ref<Image>, car2),
                (Ref<Image>, car3),
                (Ref<Image>, carCrest1), // and the cross over each while it is missing
                (Ref<Image>, carCrest2),
                (Ref<Image>, carCrest3),
                (ObjectWith<podborCanistra>, canistra),
                (ObjectWith<podborElectro>, electro),
                (ObjectWith<podborAutokey>, carkey),
                (int, end, 0, within(0, 3)), // parts installed; 3 starts the ending
                (Ref<Image>, PanelEnd),
                (Ref<GameObject>, canvalsEnd),
                (Ref<GameObject>, player),
                (Ref<GameObject>, cameraEnd),
                (Ref<Animator>, anim),
                (Ref<GameObject>, DeathText),
                (Ref<Text>, numberload),
                (AudioClipRef, carEngine),
                (Ref<Animator>, loadscene),
                (Ref<GameObject>, loadscene1),
                (Ref<GameObject>, panelEnd1),
                (Ref<GameObject>, disable1),
                (Ref<GameObject>, disable2),
                (Ref<GameObject>, disable3),
                (Ref<GameObject>, disable4),
                (Ref<GameObject>, disable5),
                (Ref<GameObject>, disable6),
                (Ref<GameObject>, disable7),
                (Ref<GameObject>, disable8),
                (Ref<GameObject>, disable9),
                (Ref<GameObject>, disable10),
                (Ref<GameObject>, disable11),
                (Ref<GameObject>, disable12),
                (Ref<GameObject>, disable13),
                (Ref<GameObject>, disable14),
                (Ref<GameObject>, ads)) // unused; kept so the scenes still load
    ACTIONS(restart, Exit)

    void restart();
    void Exit();

protected:
    void probeEntered() override;
    void updateSpot() override;
    std::vector<Image*> hintImages() override {
        return {&*car1, &*car2, &*car3, &*carCrest1, &*carCrest2, &*carCrest3};
    }

private:
    void installParts();
    void startEnding();
    Routine startEnd();
    Routine startEnd2();
    Routine startload();

    NEEDS((Ref<AudioSource>, repair, showInDump), (Ref<Collider>, zone))
    STATE((bool, alphabool, false),  // fading to black
          (bool, minusAlpha, false)) // fading back from black, for good
};

} // namespace hf
