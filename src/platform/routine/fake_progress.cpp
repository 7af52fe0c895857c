/*
 * Waits out timed steps in one coroutine, showing non-empty labels; with no steps, finish runs on
 * the first resume.
 */
#include "platform/routine/fake_progress.h"

namespace hf {

Routine fakeProgress(std::span<const ProgressStep> steps,
                     std::function<void(std::string_view)> show,
                     std::function<void()> finish) {
    for (const ProgressStep& step : steps) {
        co_await wait(step.wait);
        if (!step.label.empty()) show(step.label);
    }
    finish();
}

} // namespace hf
