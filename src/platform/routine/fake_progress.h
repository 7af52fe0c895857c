// A loading screen's fixed pseudo-progress: a list of timed steps that show labels, then the real
// work once they have run. The menu, the pause overlay and the car's restart each keep their own
// steps and their own ending.
#pragma once

#include "platform/routine/routine.h"

#include <functional>
#include <span>
#include <string_view>

namespace hf {

// Waits `wait` seconds of scaled time, then shows `label`; an empty label only waits.
struct ProgressStep {
    double wait;
    std::string_view label;
};

// Runs `steps` in order, handing each label to `show`, then calls `finish`. The steps are read as
// the routine runs, so they live in static storage.
Routine fakeProgress(std::span<const ProgressStep> steps,
                     std::function<void(std::string_view)> show,
                     std::function<void()> finish);

} // namespace hf
