// ScreenCapture: saving what the screen shows to a picture file. The runner sets one on the
// engine: a window's saves the next frame it presents; a run without a screen says it has none.
// Outcomes, good or bad, are log lines: a failed save never stops the game.
#pragma once

#include "platform/core/engine.h"

#include <filesystem>

namespace hf {

class ScreenCapture : public EngineService {
public:
    // A relative name lands in the platform's own place for files the game writes.
    virtual void capture(const std::filesystem::path& file) = 0;
};

class NullScreenCapture final : public ScreenCapture {
public:
    explicit NullScreenCapture(Log& log) : log_(log) {}
    void capture(const std::filesystem::path& file) override;

private:
    Log& log_;
};

// Through the engine's capture service, or as a run without a screen when none is set.
void captureScreen(Engine& engine, const std::filesystem::path& file);

} // namespace hf
