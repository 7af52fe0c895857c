// takeScript: the candy pickup. The camera probe reaching the candy shows its take button and
// prompt; the button fires the take animation, and the candy is gone 0.7 s later. It never goes
// into the hand and has nothing to do with the carryable items' one-item rule.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "player/fps_controller.h"

namespace hf {

class takeScript final : public Behaviour {
public:
    FIELDS((Ref<Animator>, takeAnim),
           (ObjectWith<FPScontroller>, player),
           (Ref<GameObject>, take),
           (Ref<Image>, TakeUI))

    void takes();

    ACTIONS(takes)

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    Routine destroycandy();
};

} // namespace hf
