// AudioSystem: the per-scene part of audio. Once a frame, after the routines and the animators,
// it moves the listener to the AudioListener's object and advances every audio source on the
// audio clock (starting, updating and ending their voices on the engine's AudioOutput device).
// It also advances right after input, so that sources with playOnAwake already play when the
// scripts first start.
#pragma once

#include "platform/core/scene_system.h"

namespace hf {

class Scene;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {}
    void afterInput() override { step(); }
    void advance() override { step(); }

private:
    void step();

    Scene& scene_;
};

} // namespace hf
