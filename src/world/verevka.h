// verevka: the rope that something hangs from. Walking up with the secateurs held cuts it: the
// cutting sound, the hanging body falls at once, and 0.4 s later the rope spot and the rope model
// are gone; walking up without them shows the secateurs hint.
#pragma once

#include "items/item_members.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace hf {

class verevka final : public Behaviour {
public:
    ObjectWith<podborSecator> secator;
    Ref<Image> SecatorImage;
    Ref<Image> Secatorcrest;
    float alpha = 0.0f;
    float alpha2 = 0.0f; // unused; kept so the scenes still load
    bool ghost = false;
    Ref<Rigidbody> rig2;
    Ref<GameObject> ver;

    LEGACY_FIELDS(
        secator, SecatorImage, Secatorcrest, alpha, alpha2, ghost, rig2, readonly(sourse), ver)
    LEGACY_NEEDS(sourse)

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    Ref<AudioSource> sourse;

    Routine startVer();
};

} // namespace hf
