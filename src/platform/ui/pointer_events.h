// PointerEvents: operations to invoke when a pointer enters or leaves a widget, presses on it and
// releases the press. The release goes to the widget that took the press, wherever the pointer is
// by then, so a hold-to-act control always hears that it was let go.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/component.h"

namespace hf {

class PointerEvents final : public Component {
public:
    ActionRef onDown;
    ActionRef onUp;
    ActionRef onEnter;
    ActionRef onExit;

    LEGACY_FIELDS(optional(onDown), optional(onUp), optional(onEnter), optional(onExit))
};

} // namespace hf
