// DebugOverlay: the figures F3 shows over a windowed run: frames per second, the frame time and
// the time spent in each phase of the frame (the engine's phases from FrameTimings, then
// rendering and presenting). Figures are averaged over a quarter of a second so they can be read.
#pragma once

#include "platform/core/engine.h"

#include <string>
#include <vector>

namespace hf {

// What a windowed frame spent outside the engine, in seconds.
struct PresentTimings {
    double render = 0;  // the presenter's cameras and interface
    double present = 0; // handing the frame to the display
};

class DebugOverlay {
public:
    static constexpr double kRefreshSeconds = 0.25;

    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }

    // Adds one frame that took `frameSeconds` from start to start. True when the averages were
    // refreshed (time to hand new lines to the presenter).
    bool addFrame(double frameSeconds, const FrameTimings& engine, const PresentTimings& present);
    // The lines to show: empty while hidden.
    std::vector<std::string> lines() const;

private:
    struct Sums {
        double frame = 0;
        FrameTimings engine;
        PresentTimings present;
        double worstFrame = 0;
        int frames = 0;
    };

    bool shown_ = false;
    Sums current_;
    Sums shownSums_;
};

// The overlay's lines for averaged figures (seconds), as DebugOverlay::lines shows them.
std::vector<std::string> overlayLines(double framesPerSecond,
                                      double frameSeconds,
                                      double worstFrameSeconds,
                                      const FrameTimings& engine,
                                      const PresentTimings& present,
                                      double fixedStepsPerFrame);

} // namespace hf
