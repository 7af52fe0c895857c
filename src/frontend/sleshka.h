// sleshka: turns its object about the vertical axis to face a target: the bus during the first
// 17 seconds, another target afterwards. sleshka2 points its object straight at a target.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class sleshka : public Behaviour {
public:
    FIELDS((Ref<GameObject>, target), (Ref<GameObject>, targetBus), (bool, busscene))

protected:
    void start() override;
    void update() override;

private:
    Routine StartScene();
};

class sleshka2 : public Behaviour {
public:
    FIELDS((Ref<GameObject>, target))

protected:
    void update() override;
};

} // namespace hf
