// startScreen: the start screen overlay, shown until the player dismisses it once on this device.
// The dismissal is a preference, so it stays away on later launches until preferences are wiped.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class startScreen : public Behaviour {
public:
    FIELDS((Ref<GameObject>, startscreen),
           (float, screenoff),          // 1 once dismissed on this device
           (std::string, save, "save")) // the preference that keeps the dismissal
    ACTIONS(skip)

    void skip();

protected:
    void start() override;
    void update() override;

private:
    void dismiss();
};

} // namespace hf
