// AudioListener: marks the object whose position and facing the sound is heard from (the
// player's camera). The first active one in scene order is used.
#pragma once

#include "platform/core/component.h"

namespace hf {

class AudioListener final : public Component {};

} // namespace hf
