/*
 * Sends each line to the sink, then into two bounded queues, one emptied by take() and one keeping
 * recent history.
 */
#include "platform/core/log.h"

namespace hf {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    pending_.push_back(line);
    // With 1000 lines waiting, the 1001st pushes out the oldest and raises dropped_ by one.
    if (pending_.size() > kKept) {
        pending_.pop_front();
        ++dropped_;
    }
    all_.push_back(std::move(line));
    if (all_.size() > kKept) all_.pop_front();
}

std::vector<std::string> Log::pending() const {
    std::vector<std::string> out;
    out.reserve(pending_.size() + 1);
    if (dropped_ > 0) out.push_back("LOG: " + std::to_string(dropped_) + " earlier lines dropped");
    out.insert(out.end(), pending_.begin(), pending_.end());
    return out;
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out = pending();
    pending_.clear();
    dropped_ = 0;
    return out;
}

} // namespace hf
