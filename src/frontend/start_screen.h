// startScreen: the start screen overlay, shown until the player dismisses it once on this device.
// The dismissal is a preference, so it stays away on later launches until preferences are wiped.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class startScreen : public Behaviour {
public:
    Ref<GameObject> startscreen;
    float screenoff = 0;
    std::string save = "save";

    void skip();

    LEGACY_FIELDS(startscreen, screenoff, save)
    ACTIONS(skip)

protected:
    void start() override;
    void update() override;

private:
    void dismiss();
};

} // namespace hf
