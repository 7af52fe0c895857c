// Debug log: plain lines. The game's own lines are written exactly as the game says them; engine
// lines carry a subsystem prefix ("SCENE: ..."). Lines are kept until taken (the state dump takes
// them) and echoed to an optional sink, which sees every line.
//
// Memory is bounded however long the game runs and however rarely a dump comes: `all` keeps the
// last kKept lines, and the lines waiting to be taken are the last kKept too, led by a line
// "LOG: N earlier lines dropped" when some had to go, so whoever takes them knows.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace hf {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    static constexpr std::size_t kKept = 1000;

    void write(std::string line);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Lines written since the last call (the marker first, when some were dropped).
    std::vector<std::string> take();
    // What take() would return now.
    std::vector<std::string> pending() const;
    // The last kKept lines since the engine started (tests read this).
    std::vector<std::string> all() const { return {all_.begin(), all_.end()}; }

private:
    Sink sink_;
    std::deque<std::string> pending_;
    std::size_t dropped_ = 0; // pending lines lost since the last take
    std::deque<std::string> all_;
};

} // namespace hf
