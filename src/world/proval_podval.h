// Proval_podval: the basement floor. When it is armed (`startbreak`, set in the scene only), the
// player body entering its trigger swaps the intact floor `pol` for the holed one `pol_dirka`,
// for good.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class Proval_podval final : public Behaviour {
public:
    Ref<GameObject> pol;
    Ref<GameObject> pol_dirka;
    bool startbreak = false;

    LEGACY_FIELDS(pol, pol_dirka, startbreak)

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace hf
