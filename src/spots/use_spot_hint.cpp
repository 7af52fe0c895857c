/*
 * Paints and fades hint pictures for callers that own `alpha` and `ghost`; both are changed in
 * place, so a fade needs one fadeHint() call per frame.
 */
#include "spots/use_spot_hint.h"

namespace hf {

void setHintAlpha(std::initializer_list<Image*> images, float alpha) {
    for (Image* image : images) image->color = hintColor(alpha);
}

void showHint(Image& tool, Image& crossed, float& alpha) {
    alpha = 1.0f;
    setHintAlpha({&tool, &crossed}, alpha);
}

void fadeHint(std::initializer_list<Image*> images, float& alpha, bool& ghost, float dt) {
    if (ghost) {
        alpha -= dt;
        setHintAlpha(images, alpha);
    }
    if (alpha <= 0.0f) ghost = false;
}

} // namespace hf
