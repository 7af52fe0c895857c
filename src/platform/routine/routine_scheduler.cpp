#include "platform/routine/routine_scheduler.h"

#include <algorithm>

namespace hf {

namespace {
// Summing frame times in floating point leaves crumbs; a wait of 0.6 s at 60 frames/s must end
// on frame 36, not 37.
constexpr double kWaitTolerance = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::start(Routine routine, std::weak_ptr<void> owner, long long frame) {
    Entry entry{routine.release(), std::move(owner)};
    if (!entry.handle) return;
    if (resume(entry, frame))
        entries_.push_back(std::move(entry));
    else
        entry.handle.destroy();
}

bool RoutineScheduler::resume(Entry& entry, long long frame) {
    entry.handle.resume();
    if (entry.handle.done()) return false;
    entry.handle.promise().suspendedAt = frame;
    return true;
}

void RoutineScheduler::step(long long frame, double dt) {
    // Routines started during this loop are appended and wait for a later frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle) continue;
        if (entry.owner.expired()) {
            entry.handle.destroy();
            entry.handle = {};
            continue;
        }
        auto& promise = entry.handle.promise();
        if (promise.suspendedAt >= frame) continue;
        promise.remaining -= dt;
        if (promise.remaining > kWaitTolerance) continue;
        Routine::Handle handle = entry.handle;
        handle.resume();
        // `entries_` may have grown during the resume: index again.
        Entry& after = entries_[i];
        if (handle.done()) {
            handle.destroy();
            after.handle = {};
        } else {
            handle.promise().suspendedAt = frame;
        }
    }
    removeFinished();
}

void RoutineScheduler::removeFinished() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::clear() {
    // Move out first: destroying a frame may release objects that start or end routines.
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
}

} // namespace hf
