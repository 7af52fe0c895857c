// QuietStderr: sends the process's standard error to /dev/null while it lives. Looking for a
// sound card where there is none makes the system's audio libraries print pages of their own
// errors; the game says it in one log line instead. Keep its life short (one probe): anything
// else written to standard error meanwhile is lost too.
#pragma once

namespace hf {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1; // the real standard error, -1 when nothing was redirected
};

} // namespace hf
