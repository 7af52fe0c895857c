// Text: a label drawn in a widget's rectangle. It takes no pointer unless raycastTarget is set,
// so a caption on a button leaves the press to the button.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace hf {

class Text final : public Component {
public:
    FIELDS((std::string, text),
           (Color, color),
           (float, fontSize, 24.0f, atLeast(0)),
           (std::string, alignment, "center"),
           (bool, raycastTarget, false))
};

} // namespace hf
