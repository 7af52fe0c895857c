// AgentSteps: the footfalls of something that walks the level on its own (the siren's tread),
// played once over its own audio source's clip each time it has covered a stride, so they come from
// where it walks and quicken with its pace. Standing still it is silent; the feet alternate a
// little in pitch so a walk is not one sample over and over.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace hf {

class AgentSteps final : public Behaviour {
public:
    FIELDS((float, stride, 1.8f, within(0.1f, 50.0f)),    // metres of ground between footfalls
           (float, otherFoot, 0.92f, within(0.5f, 2.0f))) // the pitch of every second step
    STATE((int, footfalls, 0))                            // so far

protected:
    void start() override;
    void update() override;

private:
    NEEDS((Ref<AudioSource>, feet, showInDump))

    Vec3 last_{0.0f};
    float walked_ = 0.0f;
    bool leftFoot_ = false;
    float pitch_ = 1.0f;
};

} // namespace hf
