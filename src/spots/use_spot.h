// UseSpot: a place where an item in the hand is used on the world (the mound, the rope, the well,
// the generator, the lever, the car). The camera probe walking into the spot's trigger is the
// spot's cue, and each spot says what it then does: use the item if it is held, or show the hint,
// a picture of what is missing with a cross over it, at full strength. Walking out starts the
// hint's fade (`ghost`), which every update carries on at one unit of alpha a second of game time
// and ends once alpha is spent. The spots keep their own names for their hint pictures and their
// items (the scenes use them); the hint's state and the shared steps live here.
#pragma once

#include "items/carryable_item.h"
#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

#include <vector>

namespace hf {

// The hint's pictures keep their colours and fade by alpha alone: red, green and blue are written
// as 255 and saturate at white.
inline Color hintColor(float alpha) { return Color{255, 255, 255, alpha}; }

class UseSpot : public Behaviour {
public:
    FIELDS((float, alpha, 0.0f, within(0, 1)),  // the hint's opacity
           (float, alpha2, 0.0f, within(0, 1)), // the car's end panel; unused elsewhere
           (bool, ghost, false))                // the hint is fading out

protected:
    UseSpot() = default;

    // The hint's fade first, then the spot's own step.
    void update() final;
    void onTriggerEnter(Collider& other) final;
    // ghost set, then the spot's own step.
    void onTriggerExit(Collider& other) final;

    virtual void probeEntered() = 0;
    virtual void probeLeft() {}
    virtual void updateSpot() {}
    // The hint's pictures in the order they are written: the tool's, then the cross over it.
    virtual std::vector<Image*> hintImages() = 0;

    // Full strength: alpha to 1 and every picture at it.
    void showHint();
    static bool inHand(const CarryableItem& item) { return item.takeDrop; }
    // The held item is used up: its object goes, the hand is free for its group again and the
    // drop button goes with it.
    static void useUp(CarryableItem& item, Image& dropButton);

private:
    // Every hint picture at the current alpha.
    void paintHint();
};

} // namespace hf
