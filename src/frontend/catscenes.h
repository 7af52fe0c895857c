// catscenes: the level's 17-second opening cutscene, then the hand-over to the player and the HUD.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace hf {

class catscenes : public Behaviour {
public:
    FIELDS((Ref<GameObject>, startPlay),
           (Ref<GameObject>, player),
           (Ref<Canvas>, interf),
           (Ref<GameObject>, poloski))

protected:
    void start() override;

private:
    Routine StartScene();
};

} // namespace hf
