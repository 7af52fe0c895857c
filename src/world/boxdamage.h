// boxdamage: a breakable box. Every collision that leaves it moving counts as a knock (one that
// sends it 1 unit per second or faster down all three axes at once does not), takes 5 of its
// strength and plays the knock sound; once the strength is gone it plays the breaking sound, drops
// out of sight to (0, -10, 0) and is removed from the scene 2 s later.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/physics/rigidbody.h"

namespace hf {

class boxdamage final : public Behaviour {
public:
    FIELDS((AudioClipRef, dam),     // the knock
           (AudioClipRef, destroy)) // the breaking

protected:
    void onCollisionEnter(Collision& collision) override;

private:
    NEEDS((Ref<AudioSource>, box, showInDump), (Ref<Rigidbody>, thisbox, showInDump))
    STATE((int, damage, 100), // the strength left
    )
};

} // namespace hf
