// PhoneMap: the hand-held phone that shows the map, raised and lowered by its two controls. It
// tells the player's controller which way it went (mapActiv 1 raised, 2 lowered).
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "player/fps_controller.h"

namespace hf {

class PhoneMap final : public Behaviour {
public:
    FIELDS((Ref<Animator>, MapAnim),
           (Ref<Image>, thisMapOn),
           (Ref<Image>, MapOffing),
           (ObjectWith<FPScontroller>, player),
           (int, reclam)) // the last advert draw
    ACTIONS(MapOn, MapOff)

    void MapOn();
    void MapOff();
};

} // namespace hf
