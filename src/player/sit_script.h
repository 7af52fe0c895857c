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
    Ref<Image> SitUp;
    Ref<Image> SitDown;
    bool sitbool = false;
    bool sitdown = false;
    float speedAnim = 0.0f;
    bool bunker = false;
    ObjectWith<FPScontroller> player;
    bool sitPC = false;

    void SitUpp();
    void SitDownn();

    LEGACY_FIELDS(SitUp,
                  SitDown,
                  sitbool,
                  sitdown,
                  readonly(sit),
                  readonly(value),
                  speedAnim,
                  bunker,
                  player,
                  sitPC)
    LEGACY_NEEDS(sit, value, controller)
    ACTIONS(SitUpp, SitDownn)

protected:
    void update() override;

private:
    // Eases the controller's height towards `height`, closing dt × rate of the way at 60 frames a
    // second and as much in the same time at any rate.
    void approachHeight(float height, float rate);
    void setSit(bool sitting);
    Routine sitPC_Cour();
    Routine sitPC_Cour2();

    Ref<CharacterController> sit;
    Ref<AudioSource> value;
    Ref<FPScontroller> controller;
};

} // namespace hf
