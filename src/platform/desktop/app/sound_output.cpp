#include "platform/desktop/app/detail/sound_output.h"

#include "platform/core/engine.h"
#include "platform/desktop/audio/openal_output.h"

namespace hf {

void installSoundOutput(Engine& engine, bool mute) {
    if (mute) {
        engine.log().write("AUDIO: muted (--mute); no sound device");
        return;
    }
    // Without a sound card this logs why and leaves the null device to installAudio.
    installOpenAlOutput(engine);
}

} // namespace hf
