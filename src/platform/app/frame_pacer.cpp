#include "platform/app/detail/frame_pacer.h"

#include <thread>

namespace hf {

int FramePacer::capFor(int targetFrameRate, bool vsync, std::optional<int> maxFps) {
    if (maxFps) return *maxFps > 0 ? *maxFps : 0;
    if (targetFrameRate > 0) return targetFrameRate;
    return vsync ? 0 : kDefaultRate;
}

void FramePacer::wait(int framesPerSecond) {
    const auto now = Clock::now();
    if (framesPerSecond <= 0 || next_ == Clock::time_point{}) {
        next_ = framesPerSecond <= 0 ? Clock::time_point{} : now;
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    // This frame's deadline is a period after the last one's.
    next_ += period;
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else if (now - next_ > period)
        next_ = now; // far behind (a stall, a slow frame): start afresh rather than race
}

} // namespace hf
