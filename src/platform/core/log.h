// Debug log: plain lines. The game's own lines are written exactly as the game says them; engine
// lines carry a subsystem prefix ("SCENE: ..."). Lines are kept until taken (the state dump takes
// them) and echoed to an optional sink.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hf {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    void write(std::string line);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Lines written since the last call.
    std::vector<std::string> take();
    const std::vector<std::string>& pending() const { return pending_; }
    // Every line since the engine started (tests read this).
    const std::vector<std::string>& all() const { return all_; }

private:
    Sink sink_;
    std::vector<std::string> pending_;
    std::vector<std::string> all_;
};

} // namespace hf
