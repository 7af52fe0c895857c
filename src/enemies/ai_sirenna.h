// Ai_Sirenna: the siren, the enemy that kills. It patrols the points tree1..tree6 on its
// navigation agent, draws a new goal every 30 counted seconds, and chases the player once it sees
// them or comes within 10 units. Nearing, it fades in the glitch overlay and the heartbeat; under
// 7 it seizes the player through their crimmer_script; under 6 it stops and runs the death.
#pragma once

#include "enemies/detail/sight.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/graphics/material_ref.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/image.h"
#include "player/crimmer_script.h"

namespace hf {

class Ai_Sirenna final : public Behaviour {
public:
    // A new patrol goal is drawn every this many counted seconds.
    static constexpr int kGoalDrawSeconds = 30;

    FIELDS((float, dist),
           (float, RangeDist, 0.0f, kSightRadiusRange),
           (ObjectWith<crimmer_script>, player),
           (float, angleV, 160.0f, kViewAngleRange),
           (float, angle),
           (Ref<Animator>, DeathPLayer),
           (int, Road),
           (Ref<GameObject>, tree1),
           (Ref<GameObject>, tree2),
           (Ref<GameObject>, tree3),
           (Ref<GameObject>, tree4),
           (Ref<GameObject>, tree5),
           (Ref<GameObject>, tree6),
           (Ref<GameObject>, tree7),
           (int, second, 0, within(0, kGoalDrawSeconds)),
           (Ref<Image>, sitUp),
           (Ref<Image>, sitOff),
           (Ref<Image>, sitDown),
           (Ref<AudioSource>, Cam),
           (AudioClipRef, siren1),
           (AudioClipRef, siren2),
           (AudioClipRef, sirenAttack),
           (AudioClipRef, Death),
           (MaterialRef, glitch),
           (float, alpha, 0.0f, within(0, 1)), // of the glitch overlay
           (Ref<AudioSource>, heart),
           (Ref<GameObject>, DeathImage),
           (Ref<GameObject>, loadpanel))
    // A scene that leaves `RangeDist` out leaves the siren blind until she stumbles on the player.
    void checkFields(std::vector<FieldProblem>& out) const override;
    NEEDS((Ref<NavAgent>, nav, showInDump),
          (Ref<Animator>, SirAnim, sceneMaySet), // the siren's own animator, whatever a scene gives
          (Ref<AudioSource>, sirenSound, showInDump))

protected:
    void start() override;
    void update() override;

private:
    void lookForPlayer();
    void fadeThreat();
    void closeIn();
    void die(); // stands still and runs the death, one routine a frame
    void followGoal();
    void callOnce(const AudioClipRef& clip);
    void showAdvertOnce();

    Routine TimerGod();
    Routine startDeath();

    STATE((int, deathBool),
          (bool, adskey),
          (float, seizedFor)) // seconds the player has been held outside her death range
};

} // namespace hf
