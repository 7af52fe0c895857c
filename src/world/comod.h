// comod: one drawer of the chest. While the camera probe is at the drawer it offers the open
// button when the drawer is closed and the close button when it is open; a tap slides the drawer
// along its local -z (open) or +z (close) at 1.5 units per second for about 0.3 s. Items laid in
// the drawer are its children and ride along.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace hf {

class comod final : public Behaviour {
public:
    FIELDS((Vec3, toPosition, Vec3(1.0f)),    // unused; kept so the scenes still load
           (Vec3, startPosition, Vec3(0.0f)), // unused; kept so the scenes still load
           (int, open, 0, within(0, 3)),      // 0 closed, 1 opening, 3 open, 2 closing
           (Ref<Image>, opencomod),
           (Ref<Image>, closecomod),
           (Ref<GameObject>, comods)) // the chest, the frame the drawer slides in
    ACTIONS(onClick, onClick2)

    void onClick();
    void onClick2();

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // The buttons may show: set by the probe's entry, cleared by its leaving and by every move.
    STATE((bool, openbool, false))

    Routine startopen();
    Routine startopen2();
    Routine slide(float speed, int endState);
};

} // namespace hf
