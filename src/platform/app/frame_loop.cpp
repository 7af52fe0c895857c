#include "platform/app/frame_loop.h"

#include "platform/app/platform_backend.h"
#include "platform/app/presenter.h"
#include "platform/app/scripted_player.h"
#include "platform/core/engine.h"

#include <algorithm>

namespace hf {

namespace {

double secondsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

FrameLoop::FrameLoop(Engine& engine, ScriptedPlayer& player, PlatformBackend& platform,
                     Presenter& presenter, FrameLoopSettings settings, AfterFrame afterFrame)
    : engine_(engine), player_(player), platform_(platform), presenter_(presenter),
      settings_(std::move(settings)), afterFrame_(std::move(afterFrame)),
      lastStart_(FramePacer::Clock::now()) {}

bool FrameLoop::runFrame() {
    const auto start = FramePacer::Clock::now();
    const double real = secondsBetween(lastStart_, start);
    lastStart_ = start;
    const double seconds = settings_.fixedDt ? *settings_.fixedDt : real;

    // Input, for a frame as long as the engine will make it.
    const PlatformBackend::Poll poll = platform_.pollInput(
        engine_.input(), std::min(static_cast<float>(seconds), Time::kMaxFrameTime));
    if (poll.toggleOverlay) {
        overlay_.toggle();
        presenter_.setOverlayLines(overlay_.lines());
    }

    // The engine's frame, on the drawable's current size.
    const glm::ivec2 drawable = platform_.drawableSize();
    bool last = poll.quit;
    if (!poll.quit) {
        engine_.setScreenSize(drawable);
        const bool running = player_.step(seconds);
        ++framesRun_;
        last = !running || (settings_.frames && framesRun_ >= *settings_.frames);
        if (afterFrame_) afterFrame_(framesRun_, last);
    }

    // Presentation.
    const auto renderStart = FramePacer::Clock::now();
    presenter_.render(drawable);
    const auto renderEnd = FramePacer::Clock::now();
    if (last && settings_.screenshot) saveScreenshot();
    if (!poll.quit) platform_.present();
    const auto presentEnd = FramePacer::Clock::now();

    const PresentTimings timings{secondsBetween(renderStart, renderEnd),
                                 secondsBetween(renderEnd, presentEnd)};
    if (overlay_.addFrame(real, engine_.frameTimings(), timings) && overlay_.shown())
        presenter_.setOverlayLines(overlay_.lines());

    if (last) return false;
    pacer_.wait(FramePacer::capFor(engine_.time().targetFrameRate, settings_.vsync));
    return true;
}

void FrameLoop::saveScreenshot() {
    std::string error;
    if (!presenter_.saveScreenshot(*settings_.screenshot, error))
        screenshotError_ = settings_.screenshot->string() + ": " + error;
}

} // namespace hf
