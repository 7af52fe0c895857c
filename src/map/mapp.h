// Mapp: the level's map view and its advert calls. The map control asks once per scene, in a
// dialog that pauses the game, to watch a rewarded advert; after "YES" it opens the map directly.
// "tab" and "m" open and close the map without asking. Every sixth direct opening offers an
// interstitial. Nothing waits for an advert or looks at how it ended. Over the screens it is
// blocked by, nothing opens the map or asks; closing stays possible.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object_list.h"
#include "platform/ui/image.h"

namespace hf {

class Mapp final : public Behaviour {
public:
    FIELDS((Ref<GameObject>, map1),
           (Ref<GameObject>, cammap),
           (Ref<Image>, mapIcon1),
           (Ref<Image>, mapIcon2),
           (Ref<GameObject>, mapobject), // unused; kept so the scenes still load
           (bool, sitPC),
           // Direct openings counted; past the sixth (after a rewarded advert) none offers more.
           (int, AdsCheck, 0, atLeast(0)),
           (Ref<GameObject>, yesNo),
           (bool, AdsTrue),
           // Screens that, while shown, keep the map shut: the death sequence, the ending.
           (ObjectList, blockedBy))
    ACTIONS(ADsYesNo, Yes, No, mapOn, mapOn2)

    void ADsYesNo();
    void Yes();
    void No();
    void mapOn();
    void mapOn2();

protected:
    void start() override;
    void update() override;

private:
    bool blocked() const { return blockedBy.anyShown(); }
    void openMap();

    Routine map_Cour();
    Routine map_Cour2();

    STATE((int, rewardID)) // unused; only the state dump shows it
};

} // namespace hf
