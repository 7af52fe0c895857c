// ElectroEnd: the power lever. Its zone shows the lever hint, crossed while the generator is not
// running; with the generator running on entry it shows the lever button instead of the cross.
// Pulling the lever plays its animation and sound, starts the car's ending sequence at once and,
// 2 s later, the car's sound and animation and the bridge. No car part is needed.
#pragma once

#include "endings/car.h"
#include "endings/generator.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "spots/use_spot.h"

namespace hf {

class ElectroEnd final : public UseSpot {
public:
    MORE_FIELDS(UseSpot,
                (ObjectWith<Generator>, generator),
                (Ref<Image>, ElectroImage),
                (Ref<Image>, Electrocrest),
                (Ref<Image>, enableElectro), // the lever button
                (Ref<Animator>, richag),
                (Ref<Animator>, Most),
                (Ref<AudioSource>, carSound),
                (Ref<Animator>, CarAnim),
                (ObjectWith<hf::car>, car))
    ACTIONS(EnableRichag)

    void EnableRichag();

protected:
    void probeEntered() override;
    void probeLeft() override;
    std::vector<Image*> hintImages() override { return {&*ElectroImage, &*Electrocrest}; }

private:
    Routine startEnd();

    NEEDS((Ref<AudioSource>, sourse, showInDump), (Ref<Collider>, zone))
};

} // namespace hf
