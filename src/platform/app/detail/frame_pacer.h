// FramePacer: holds a windowed run to its frame-rate target. Time::targetFrameRate N > 0 caps the
// loop at N frames a second; -1 (or 0) leaves it to the platform: the display's refresh with
// vsync on, 60 frames a second with vsync off (vsync is off by default so that a high target such
// as 300 can be met). A run's --max-fps N replaces the target: N frames a second at most, and 0
// no cap at all (the display still paces with vsync), so a window can be measured unpaced. Frames
// are spaced by deadlines, not by sleeping a period after each one, so the rate holds on average;
// after a stall the deadlines start afresh instead of racing to catch up.
#pragma once

#include <chrono>
#include <optional>

namespace hf {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultRate = 60;

    // The cap for a target, vsync setting and the run's --max-fps; 0 means uncapped.
    static int capFor(int targetFrameRate, bool vsync, std::optional<int> maxFps = std::nullopt);

    // Sleeps until the end of this frame's share of a second at `framesPerSecond` (0: no wait).
    void wait(int framesPerSecond);

private:
    Clock::time_point next_{};
};

} // namespace hf
