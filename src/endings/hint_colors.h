// The colours the end zones write. Hints write red, green and blue as 255, which the interface
// shows as full white (the pictures keep their own colours): only alpha fades.
#pragma once

#include "platform/ui/image.h"

#include <initializer_list>

namespace hf {

inline Color hintColor(float alpha) { return Color{255, 255, 255, alpha}; }

// Sets every image, in the order given, to the hint colour at `alpha`.
inline void setHintAlpha(std::initializer_list<Image*> images, float alpha) {
    for (Image* image : images) image->color = hintColor(alpha);
}

} // namespace hf
