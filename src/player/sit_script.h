// SitScript: crouching and standing up on the player body, by the key "c" or the two on-screen
// buttons. It drives the character controller's height towards 3 (standing) or 1.5 (sitting; 1.1
// inside a bunker zone) and sets the controller's Sit flag. The operations are named the other way
// round from what they do: SitUpp sits, SitDownn stands; the scenes bind them by these names.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "player/fps_controller.h"

namespace hf {

class SitScript final : public Behaviour {
public:
    FIELDS((Ref<Image>, SitUp),
           (Ref<Image>, SitDown),
           (bool, sitbool),
           (bool, sitdown),
           (float, speedAnim), // unused; kept so the scenes still load
           (bool, bunker),
           (ObjectWith<FPScontroller>, player),
           (bool, sitPC))
    ACTIONS(SitUpp, SitDownn)

    void SitUpp();
    void SitDownn();

protected:
    void update() override;

private:
    // Eases the controller's height towards `height`, closing dt × rate of the way at 60 frames a
    // second and as much in the same time at any rate.
    void approachHeight(float height, float rate);
    void setSit(bool sitting);
    Routine sitPC_Cour();
    Routine sitPC_Cour2();

    NEEDS((Ref<CharacterController>, sit, showInDump),
          (Ref<AudioSource>, value, showInDump),
          (Ref<FPScontroller>, controller)) // the player's controller on this object
};

} // namespace hf
