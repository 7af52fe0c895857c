// Owns running routines and resumes them once per frame, in the order they were started.
#pragma once

#include "platform/routine/routine.h"

#include <memory>
#include <vector>

namespace hf {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first part now. The routine ends early when `owner` expires.
    void start(Routine routine, std::weak_ptr<void> owner, long long frame);

    // The routine phase of `frame`: every routine suspended in an earlier frame counts down `dt`
    // and resumes once its wait has elapsed.
    void step(long long frame, double dt);

    // Ends every routine (scene unload).
    void clear();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle handle;
        std::weak_ptr<void> owner;
    };
    // Runs a part; returns false when the routine has finished.
    bool resume(Entry& entry, long long frame);
    void removeFinished();

    std::vector<Entry> entries_;
};

} // namespace hf
