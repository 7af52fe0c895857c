#include "world/use_spot_hint.h"

namespace hf {

namespace {
// Red, green and blue are written as 255 and saturate at white: the images keep their pictures.
Color hintColor(float alpha) { return Color{255, 255, 255, alpha}; }
} // namespace

void showHint(Image& tool, Image& crossed, float& alpha) {
    alpha = 1.0f;
    tool.color = hintColor(1.0f);
    crossed.color = hintColor(alpha);
}

void fadeHint(Image& tool, Image& crossed, float& alpha, bool& ghost, float dt) {
    if (ghost) {
        alpha -= dt;
        tool.color = hintColor(alpha);
        crossed.color = hintColor(alpha);
    }
    if (alpha <= 0.0f) ghost = false;
}

} // namespace hf
