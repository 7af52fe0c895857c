#include "platform/core/log.h"

namespace hf {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    pending_.push_back(line);
    all_.push_back(std::move(line));
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out = std::move(pending_);
    pending_.clear();
    return out;
}

} // namespace hf
