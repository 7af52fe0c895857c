// ai_clown: the clown. It stands still until a sight ray reaches the player body, then runs after
// the player for good on its navigation agent, turning to face them. A player inside a safe zone
// (`save`, written by savezone) stops it from 3 units in; nothing here harms the player.
#pragma once

#include "enemies/detail/sight.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_agent.h"

namespace hf {

class ai_clown final : public Behaviour {
public:
    FIELDS((Ref<GameObject>, player),
           (float, dist),
           (float, radius, 0.0f, kSightRadiusRange),
           (int, Road), // unused; kept so the scenes still load
           (float, angleV, 180.0f, kViewAngleRange),
           (float, speed, 6.0f, atLeast(0)), // how fast it turns to face the player
           (bool, povorot),
           (bool, stoping),
           (bool, startRun),
           (bool, save))
    // A scene that leaves `radius` out leaves the clown blind for good.
    void checkFields(std::vector<FieldProblem>& out) const override;

protected:
    void update() override;

private:
    void lookForPlayer();

    NEEDS((Ref<NavAgent>, nav, showInDump))
    STATE((float, angle),
          (bool, startmiss),          // unused; only the state dump shows it
          (Ref<Animator>, Ai_runner)) // unused; only the state dump shows it
};

} // namespace hf
