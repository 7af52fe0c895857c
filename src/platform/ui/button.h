// Button: invokes its operation when a pointer is pressed and released on it. A non-interactable
// button still covers what lies beneath it but does nothing.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/component.h"

namespace hf {

class Button final : public Component {
public:
    FIELDS((ActionRef, onClick), (bool, interactable, true))
};

} // namespace hf
