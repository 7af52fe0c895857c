// ElectroEnd: the power lever. Its zone shows the lever hint, crossed while the generator is not
// running; with the generator running on entry it shows the lever button instead of the cross.
// Pulling the lever plays its animation and sound, starts the car's ending sequence at once and,
// 2 s later, the car's sound and animation and the bridge. No car part is needed.
#pragma once

#include "endings/car.h"
#include "endings/generator.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace hf {

class ElectroEnd final : public Behaviour {
public:
    ObjectWith<Generator> generator;
    Ref<Image> ElectroImage;
    Ref<Image> Electrocrest;
    float alpha = 0.0f;
    float alpha2 = 0.0f; // unused; kept so the scenes still load
    bool ghost = false;
    Ref<Image> enableElectro;
    Ref<Animator> richag;
    Ref<Animator> Most;
    Ref<AudioSource> carSound;
    Ref<Animator> CarAnim;
    ObjectWith<hf::car> car;

    void EnableRichag();

    LEGACY_FIELDS(generator,
                  ElectroImage,
                  Electrocrest,
                  alpha,
                  alpha2,
                  ghost,
                  enableElectro,
                  readonly(sourse),
                  richag,
                  Most,
                  carSound,
                  CarAnim,
                  car)
    LEGACY_NEEDS(sourse, zone)
    ACTIONS(EnableRichag)

protected:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    Routine startEnd();

    Ref<AudioSource> sourse;
    Ref<Collider> zone;
};

} // namespace hf
