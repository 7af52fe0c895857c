// Proval_podval: the basement floor. When it is armed (`startbreak`, set in the scene only), the
// player body entering its trigger swaps the intact floor `pol` for the holed one `pol_dirka`,
// for good.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace hf {

class Proval_podval final : public Behaviour {
public:
    FIELDS((Ref<GameObject>, pol),       // the intact floor
           (Ref<GameObject>, pol_dirka), // and the holed one
           (bool, startbreak, false))

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace hf
