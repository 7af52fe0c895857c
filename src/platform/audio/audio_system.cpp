/*
 * Reads the unscaled clock once per step, places the ears of the output device at the first active
 * listener, then advances every source in the scene on that clock.
 */
#include "platform/audio/detail/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace hf {

void AudioSystem::step() {
    Engine& engine = scene_.engine();
    const double clock = engine.time().unscaledTime;
    AudioOutput* output = engine.service<AudioOutput>();
    AudioDevice* device = output ? &output->device() : nullptr;
    if (device) {
        for (AudioListener* listener : scene_.findAll<AudioListener>()) {
            if (!listener->isActiveAndEnabled()) continue;
            const Transform& t = listener->transform();
            device->setListener({t.position(), t.forward(), t.up()});
            break;
        }
    }
    // Sources advance even with a null device, and after the listener has been placed for this
    // step.
    for (AudioSource* source : scene_.findAll<AudioSource>()) source->advance(clock, device);
}

} // namespace hf
