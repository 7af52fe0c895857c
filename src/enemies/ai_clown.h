// ai_clown: the clown. It stands still until a sight ray reaches the player body, then runs after
// the player for good on its navigation agent, turning to face them. A player inside a safe zone
// (`save`, written by savezone) stops it from 3 units in; nothing here harms the player.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_agent.h"

namespace hf {

class ai_clown final : public Behaviour {
public:
    Ref<GameObject> player;
    float dist = 0;
    float radius = 0;
    int Road = 0; // unused; kept so the scenes still load
    float angleV = 180;
    float speed = 6;
    bool povorot = false;
    bool stoping = false;
    bool startRun = false;
    bool save = false;

    LEGACY_FIELDS(player,
                  dist,
                  readonly(nav),
                  radius,
                  Road,
                  angleV,
                  readonly(angle),
                  speed,
                  povorot,
                  stoping,
                  startRun,
                  readonly(startmiss),
                  readonly(Ai_runner),
                  save)
    LEGACY_NEEDS(nav)
    void checkFields(std::vector<FieldProblem>& out) const override;

protected:
    void update() override;

private:
    void lookForPlayer();

    Ref<NavAgent> nav;
    float angle = 0;
    bool startmiss = false;  // unused; only the state dump shows it
    Ref<Animator> Ai_runner; // unused; only the state dump shows it
};

} // namespace hf
