// bugor: the mound that blocks a way. Walking up with the shovel held digs it away (the digging
// sound, and 0.4 s later the mound is gone); walking up without it shows the shovel hint.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace hf {

class bugor final : public Behaviour {
public:
    ObjectWith<podborLopata> lopata;
    Ref<Image> lopataImage;
    Ref<Image> lopatacrest;
    float alpha = 0.0f;
    float alpha2 = 0.0f; // unused; kept so the scenes still load
    bool ghost = false;

    LEGACY_FIELDS(lopata, lopataImage, lopatacrest, alpha, alpha2, ghost, readonly(sourse))
    LEGACY_NEEDS(sourse)

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    Ref<AudioSource> sourse;

    Routine startBugor();
};

} // namespace hf
