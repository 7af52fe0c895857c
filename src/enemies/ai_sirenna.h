// Ai_Sirenna: the siren, the enemy that kills. It patrols the points tree1..tree6 on its
// navigation agent, draws a new goal every 30 counted seconds, and chases the player once it sees
// them or comes within 10 units. Nearing, it fades in the glitch overlay and the heartbeat; under
// 7 it seizes the player through their crimmer_script; under 6 it stops and runs the death.
#pragma once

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
    float dist = 0;
    float RangeDist = 0;
    ObjectWith<crimmer_script> player;
    float angleV = 160;
    float angle = 0;
    Ref<Animator> SirAnim; // replaced by the siren's own animator at start
    Ref<Animator> DeathPLayer;
    int Road = 0;
    Ref<GameObject> tree1;
    Ref<GameObject> tree2;
    Ref<GameObject> tree3;
    Ref<GameObject> tree4;
    Ref<GameObject> tree5;
    Ref<GameObject> tree6;
    Ref<GameObject> tree7;
    int second = 0;
    Ref<Image> sitUp;
    Ref<Image> sitOff;
    Ref<Image> sitDown;
    Ref<AudioSource> Cam;
    AudioClipRef siren1;
    AudioClipRef siren2;
    AudioClipRef sirenAttack;
    AudioClipRef Death;
    MaterialRef glitch;
    float alpha = 0;
    Ref<AudioSource> heart;
    Ref<GameObject> DeathImage;
    Ref<GameObject> loadpanel;

    LEGACY_FIELDS(readonly(nav),
                  dist,
                  RangeDist,
                  player,
                  angleV,
                  angle,
                  optional(SirAnim),
                  DeathPLayer,
                  Road,
                  tree1,
                  tree2,
                  tree3,
                  tree4,
                  tree5,
                  tree6,
                  tree7,
                  second,
                  sitUp,
                  sitOff,
                  sitDown,
                  readonly(sirenSound),
                  Cam,
                  siren1,
                  siren2,
                  sirenAttack,
                  Death,
                  readonly(deathBool),
                  glitch,
                  alpha,
                  heart,
                  DeathImage,
                  loadpanel,
                  readonly(adskey))
    LEGACY_NEEDS(nav, SirAnim, sirenSound)
    void checkFields(std::vector<FieldProblem>& out) const override;

protected:
    void start() override;
    void update() override;

private:
    void lookForPlayer();
    void fadeThreat();
    void closeIn();
    void followGoal();
    void callOnce(const AudioClipRef& clip);
    void showAdvertOnce();

    Routine TimerGod();
    Routine startDeath();

    Ref<NavAgent> nav;
    Ref<AudioSource> sirenSound;
    int deathBool = 0;
    bool adskey = false;
};

} // namespace hf
