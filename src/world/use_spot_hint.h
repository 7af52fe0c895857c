// The hint of a use spot: a picture of the needed tool with a cross over it. Walking up without
// the tool shows it at full strength; walking away starts `ghost`, and the hint fades out at one
// unit of alpha per second. The spots keep `alpha` and `ghost` as their own fields; these helpers
// only write the two images, so every spot fades the same way.
#pragma once

#include "platform/ui/image.h"

namespace hf {

// Full strength: alpha to 1, the tool image and then the cross at that alpha.
void showHint(Image& tool, Image& crossed, float& alpha);

// One frame of the fade: while fading, alpha falls by dt and both images follow; once alpha is
// spent (0 or less) the fade ends.
void fadeHint(Image& tool, Image& crossed, float& alpha, bool& ghost, float dt);

} // namespace hf
