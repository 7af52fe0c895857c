#include "platform/app/frame_loop.h"

#include "platform/ads/advert_screen.h"
#include "platform/app/advert_placeholder.h"
#include "platform/app/platform_backend.h"
#include "platform/app/presenter.h"
#include "platform/app/scripted_player.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"

#include <algorithm>

namespace hf {

namespace {

double secondsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The game lets go of every key, button and finger when an advert covers it, as when the window
// loses the focus: what is let go behind the advert never reaches it.
void letGo(Input& input) {
    for (std::string_view key : InputScript::keyNames())
        if (input.getKey(key)) input.keyEvent(key, false);
    if (input.pointerHeld()) input.pointerEvent(input.pointerPosition(), false);
    for (const Touch& touch : input.touches())
        if (touch.phase != TouchPhase::Ended)
            input.touchEvent(touch.fingerId, touch.position, TouchPhase::Ended);
}

} // namespace

FrameLoop::FrameLoop(Engine& engine,
                     ScriptedPlayer& player,
                     PlatformBackend& platform,
                     Presenter& presenter,
                     FrameLoopSettings settings,
                     AfterFrame afterFrame)
    : engine_(engine), player_(player), platform_(platform), presenter_(presenter),
      settings_(std::move(settings)), afterFrame_(std::move(afterFrame)),
      lastStart_(FramePacer::Clock::now()) {}

bool FrameLoop::runFrame() {
    if (advertShowing()) return runAdvertFrame();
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

    // The engine's frame, on the drawable's current size: one that a recording's `screen` can
    // name (a minimised window's no pixels are one).
    const glm::ivec2 drawable = platform_.drawableSize();
    bool last = poll.quit;
    if (!poll.quit) {
        engine_.setScreenSize(
            glm::clamp(drawable, glm::ivec2(1), glm::ivec2(InputScript::kMaxScreenSide)));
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
    pacer_.wait(frameCap());
    return true;
}

int FrameLoop::frameCap() const {
    return FramePacer::capFor(engine_.time().targetFrameRate, settings_.vsync, settings_.maxFps);
}

bool FrameLoop::advertShowing() const {
    return settings_.advert && settings_.advertPlaceholder && settings_.advertPresenter &&
           settings_.advert->advertShowing();
}

bool FrameLoop::runAdvertFrame() {
    const auto start = FramePacer::Clock::now();
    const double real = secondsBetween(lastStart_, start);
    lastStart_ = start;
    if (!covered_) {
        covered_ = true;
        letGo(engine_.input());
    }

    const glm::ivec2 drawable = platform_.drawableSize();
    const float seconds = std::min(static_cast<float>(real), Time::kMaxFrameTime);
    const PlatformBackend::Poll poll = platform_.pollInput(advertInput_, seconds);
    advertInput_.beginFrame(seconds);
    AdvertPlaceholder& placeholder = *settings_.advertPlaceholder;
    // Laid out before the input is read: the close control is where the player saw it.
    placeholder.update(drawable, settings_.advert->secondsUntilClosable());
    if (asksToClose() && settings_.advert->closeAdvert()) {
        covered_ = false;
        engine_.log().write("ADS: the advert closed; the game goes on");
    }
    if (poll.quit) return false;

    if (covered_) {
        placeholder.update(drawable, settings_.advert->secondsUntilClosable());
        settings_.advertPresenter->render(drawable);
    } else {
        presenter_.render(drawable); // the game as it was left
    }
    platform_.present();
    pacer_.wait(frameCap());
    return true;
}

bool FrameLoop::asksToClose() const {
    if (advertInput_.getKeyUp("escape")) return true;
    if (!settings_.advertPlaceholder->closeShown()) return false;
    const Rect close = settings_.advertPlaceholder->closeRect();
    // A click or a tap closes where it is let go, as a button takes it.
    for (const PointerEvent& e : advertInput_.pointerEvents())
        if (!e.down && close.contains(e.position)) return true;
    for (const Touch& t : advertInput_.touches())
        if (t.phase == TouchPhase::Ended && close.contains(t.position)) return true;
    return false;
}

void FrameLoop::saveScreenshot() {
    std::string error;
    if (!presenter_.saveScreenshot(*settings_.screenshot, error))
        screenshotError_ = settings_.screenshot->string() + ": " + error;
}

} // namespace hf
