// FrameLoop: the frames of a windowed run, each in the order every platform keeps: poll input,
// the engine's frame (with the input file's commands for it), render, present, then wait for the
// frame-rate target. It knows the device only as a PlatformBackend and the drawing only as a
// Presenter, so a phone build reuses it as it is. The debug overlay (F3) is kept here too.
//
// While an advert covers the game, the game is suspended as a phone suspends an app behind one:
// the loop runs no engine frames (no game time passes, the input file waits), the player's input
// goes to the advert, and its placeholder is drawn instead of the game. Once its close control
// shows, Escape or a click or tap on the control closes it; the next frame goes on where the game
// was.
#pragma once

#include "platform/app/detail/debug_overlay.h"
#include "platform/app/detail/frame_pacer.h"
#include "platform/input/input.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hf {

class AdvertPlaceholder;
class AdvertScreen;
class Engine;
class PlatformBackend;
class Presenter;
class ScriptedPlayer;

struct FrameLoopSettings {
    bool vsync = false;                              // the display paces the swaps
    std::optional<int> maxFps;                       // --max-fps: over the frame-rate target
    std::optional<double> fixedDt;                   // a frame time instead of the real one
    std::optional<long long> frames;                 // end after this many frames
    std::optional<std::filesystem::path> screenshot; // the last frame drawn, saved as a PNG
    // Adverts that cover the game; all three set, or none (no advert ever covers it).
    AdvertScreen* advert = nullptr;
    AdvertPlaceholder* advertPlaceholder = nullptr;
    Presenter* advertPresenter = nullptr; // draws the placeholder's engine
};

class FrameLoop {
public:
    // Called after each engine frame with the number of frames run and whether it is the last.
    using AfterFrame = std::function<void(long long frame, bool last)>;

    FrameLoop(Engine& engine,
              ScriptedPlayer& player,
              PlatformBackend& platform,
              Presenter& presenter,
              FrameLoopSettings settings,
              AfterFrame afterFrame = {});

    // One frame; false once the run is over (the window closed, the game quit, or the frames
    // asked for have run).
    bool runFrame();

    long long framesRun() const { return framesRun_; }
    // Set when a screenshot was asked for and could not be saved.
    const std::string& screenshotError() const { return screenshotError_; }
    const DebugOverlay& overlay() const { return overlay_; }

    // True while an advert covers the game.
    bool covered() const { return covered_; }

private:
    void saveScreenshot();
    bool advertShowing() const;
    int frameCap() const;
    bool runAdvertFrame();
    // Whether this frame's input on the advert asks to close it.
    bool asksToClose() const;

    Engine& engine_;
    ScriptedPlayer& player_;
    PlatformBackend& platform_;
    Presenter& presenter_;
    FrameLoopSettings settings_;
    AfterFrame afterFrame_;
    FramePacer pacer_;
    DebugOverlay overlay_;
    FramePacer::Clock::time_point lastStart_;
    long long framesRun_ = 0;
    std::string screenshotError_;
    Input advertInput_; // what the player does while an advert covers the game
    bool covered_ = false;
};

} // namespace hf
