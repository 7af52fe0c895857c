// PointerEvents: operations to invoke when a pointer enters or leaves a widget, presses on it and
// releases the press. The release goes to the widget that took the press, wherever the pointer is
// by then, so a hold-to-act control always hears that it was let go.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/component.h"

namespace hf {

class PointerEvents final : public Component {
public:
    FIELDS((ActionRef, onDown, optional),
           (ActionRef, onUp, optional),
           (ActionRef, onEnter, optional),
           (ActionRef, onExit, optional))
};

} // namespace hf
