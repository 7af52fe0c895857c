// sleshka: turns its object about the vertical axis to face a target: the bus during the first
// 17 seconds, another target afterwards. sleshka2 points its object straight at a target.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class sleshka : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<GameObject> targetBus;
    bool busscene = false;

    LEGACY_FIELDS(target, targetBus, busscene)

protected:
    void start() override;
    void update() override;

private:
    Routine StartScene();
};

class sleshka2 : public Behaviour {
public:
    Ref<GameObject> target;

    LEGACY_FIELDS(target)

protected:
    void update() override;
};

} // namespace hf
