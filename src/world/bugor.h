// bugor: the mound that blocks a way. Walking up with the shovel held digs it away (the digging
// sound, and 0.4 s later the mound is gone); walking up without it shows the shovel hint.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "spots/use_spot.h"

namespace hf {

class bugor final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (ObjectWith<podborLopata>, lopata),
                (Ref<Image>, lopataImage),
                (Ref<Image>, lopatacrest))

protected:
    void probeEntered() override;
    std::vector<Image*> hintImages() override { return {&*lopataImage, &*lopatacrest}; }

private:
    NEEDS((Ref<AudioSource>, sourse, showInDump))

    Routine startBugor();
};

} // namespace hf
