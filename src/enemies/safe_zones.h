// savezone and bunker: trigger zones that set a flag on their owner while the player body (the
// collider tagged "Player") is inside. Leaving any zone of a kind clears the flag, even while
// the body is still inside another zone of that kind.
#pragma once

#include "enemies/ai_clown.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "player/sit_script.h"

namespace hf {

// Against the clown: sets its `save`.
class savezone final : public Behaviour {
public:
    FIELDS((ObjectWith<ai_clown>, Salli),
           (Ref<GameObject>, mishka)) // unused; kept so the scenes still load

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

// A low hiding place: sets the sitting script's `bunker`.
class bunker final : public Behaviour {
public:
    FIELDS((ObjectWith<SitScript>, sitPlayer))

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace hf
