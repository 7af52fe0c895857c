// The game clocks of one frame. `deltaTime` is scaled; `unscaledDeltaTime` is the real frame time,
// capped so that a stall never becomes a giant step.
#pragma once

namespace hf {

struct Time {
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;         // scaled seconds since the engine started
    double unscaledTime = 0.0; // real seconds since the engine started
    long long frameCount = 0;
    // Frames per second the platform is asked for; -1 leaves it to the platform.
    int targetFrameRate = -1;
};

} // namespace hf
