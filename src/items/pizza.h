// pizza: the pizza craving notice. While the camera probe is inside the zone the craving text
// stands at full strength; when the probe leaves it fades out over a second of game time.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace hf {

class pizza final : public Behaviour {
public:
    FIELDS((Ref<Text>, iwontpizza), (float, alpha, 0.0f, within(0, 1)), (bool, ghost, false))

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace hf
