/*
 * Adds up the timings of each frame and turns them into averaged lines of text. addFrame fills a
 * running sum until it covers kRefreshSeconds, then moves it to a second sum that lines() reads,
 * so the figures hold still between refreshes. Times stay in seconds until they are formatted as
 * milliseconds.
 */
#include "platform/app/detail/debug_overlay.h"

#include <algorithm>
#include <cstdio>

namespace hf {

namespace {

std::string line(const char* label, double seconds, const char* note = "") {
    char text[96];
    std::snprintf(text, sizeof text, "%s: %.2f ms%s", label, seconds * 1000.0, note);
    return text;
}

void add(FrameTimings& sum, const FrameTimings& t) {
    sum.input += t.input;
    sum.interface += t.interface;
    sum.fixedSteps += t.fixedSteps;
    sum.fixedStepCount += t.fixedStepCount;
    sum.scripts += t.scripts;
    sum.routines += t.routines;
    sum.advance += t.advance;
    sum.sceneChange += t.sceneChange;
    sum.total += t.total;
}

// fixedStepCount is left as the sum over all frames; lines() divides it separately, as 15 steps in
// 20 frames must show as 0.75.
FrameTimings divided(const FrameTimings& t, double n) {
    FrameTimings out = t;
    out.input /= n;
    out.interface /= n;
    out.fixedSteps /= n;
    out.scripts /= n;
    out.routines /= n;
    out.advance /= n;
    out.sceneChange /= n;
    out.total /= n;
    return out;
}

} // namespace

bool DebugOverlay::addFrame(double frameSeconds,
                            const FrameTimings& engine,
                            const PresentTimings& present) {
    current_.frame += frameSeconds;
    current_.worstFrame = std::max(current_.worstFrame, frameSeconds);
    add(current_.engine, engine);
    current_.present.render += present.render;
    current_.present.present += present.present;
    ++current_.frames;
    // Time ends a batch, not a frame count: frames of 0.1 s refresh on the third, averaged over
    // 0.3 s. Sums are kept while the overlay is hidden too.
    if (current_.frame < kRefreshSeconds) return false;
    shownSums_ = current_;
    current_ = {};
    return true;
}

std::vector<std::string> DebugOverlay::lines() const {
    if (!shown_) return {};
    const Sums& s = shownSums_;
    // Until the first batch is complete there is nothing to show, and both divisions below need a
    // divisor above zero.
    if (s.frames == 0 || s.frame <= 0) return {"measuring..."};
    const double n = s.frames;
    // The rate is frames over their total time: frames of 0.1 s and 0.3 s give 2 / 0.4 = 5, not
    // the mean of their two rates.
    return overlayLines(n / s.frame, s.frame / n, s.worstFrame, divided(s.engine, n),
                        {s.present.render / n, s.present.present / n}, s.engine.fixedStepCount / n);
}

std::vector<std::string> overlayLines(double framesPerSecond,
                                      double frameSeconds,
                                      double worstFrameSeconds,
                                      const FrameTimings& engine,
                                      const PresentTimings& present,
                                      double fixedStepsPerFrame) {
    char head[96];
    std::snprintf(head, sizeof head, "%.1f frames/s  %.2f ms a frame (worst %.2f ms)",
                  framesPerSecond, frameSeconds * 1000.0, worstFrameSeconds * 1000.0);
    char steps[48];
    std::snprintf(steps, sizeof steps, " (%.2f steps with physics)", fixedStepsPerFrame);
    // The last entry is what the other phases leave of the average frame: 16 ms with 5 in the
    // engine, 3 rendering and 1 presenting leaves 7.
    return {head,
            line("input", engine.input),
            line("interface", engine.interface, " (pointer dispatch)"),
            line("fixed steps", engine.fixedSteps, steps),
            line("scripts", engine.scripts),
            line("routines", engine.routines),
            line("advance", engine.advance, " (animators, agents, audio)"),
            line("rendering", present.render, " (cameras, interface)"),
            line("present", present.present),
            line("other", frameSeconds - engine.total - present.render - present.present,
                 " (events, waiting for the frame rate)")};
}

} // namespace hf
