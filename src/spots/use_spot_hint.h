// The hint of a use spot, where a held item is used on the world: a picture of the needed item with
// a cross over it (the car's checklist is three such pairs). Walking up without the item shows it
// at full strength; walking away starts `ghost`, and the hint fades out at one unit of alpha per
// second. The spots keep `alpha` and `ghost` as their own fields; these helpers only write the
// images, so every spot fades the same way. Red, green and blue are written as 255 and saturate at
// white: the images keep their pictures, only alpha fades.
#pragma once

#include "platform/ui/image.h"

#include <initializer_list>

namespace hf {

inline Color hintColor(float alpha) { return Color{255, 255, 255, alpha}; }

// Every image, in the order given, at `alpha`.
void setHintAlpha(std::initializer_list<Image*> images, float alpha);

// Full strength: alpha to 1, the tool image and then the cross at that alpha.
void showHint(Image& tool, Image& crossed, float& alpha);

// One frame of the fade: while fading, alpha falls by dt and the images follow in order; once
// alpha is spent (0 or less) the fade ends.
void fadeHint(std::initializer_list<Image*> images, float& alpha, bool& ghost, float dt);
inline void fadeHint(Image& tool, Image& crossed, float& alpha, bool& ghost, float dt) {
    fadeHint({&tool, &crossed}, alpha, ghost, dt);
}

} // namespace hf
