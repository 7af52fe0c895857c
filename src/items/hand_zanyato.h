// HandZanyato: the hands-busy notice. Items set `ghost` while the camera probe is in the contact
// of an item that the one-item rule refused; the text then stands at full strength and fades out
// over a second once `ghost` is cleared.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace hf {

class HandZanyato final : public Behaviour {
public:
    FIELDS((Ref<Text>, hand), (bool, ghost, false), (float, alpha, 0.0f, within(0, 1)))

protected:
    void update() override;
};

} // namespace hf
