// exitToZone: an edge of the playable area. The player body entering its trigger shows the notice
// at full opacity; leaving starts GhostText, which fades it out over 1 s of game time. Each exit
// starts a fade of its own on the shared `a`, so two exits within a second fade twice as fast, and
// a fade still running keeps lowering `a` after the player comes back in.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace hf {

class exitToZone final : public Behaviour {
public:
    FIELDS((Ref<Text>, exitText), (float, a, 0.0f, within(0, 1))) // the notice's opacity

    Routine GhostText();

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace hf
