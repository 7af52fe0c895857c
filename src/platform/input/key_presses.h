// KeyPresses: which device holds which key. The keyboard and each game controller press the
// game's keys independently; a key goes down when its first holder presses it and up when its last
// holder lets go, so a controller button and a keyboard key that share a name never cut each
// other short. A device that goes away (focus lost, controller unplugged) lets go of all its keys.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace hf {

class Input;

class KeyPresses {
public:
    using Holder = long long; // the keyboard, or a controller's instance id

    void press(Input& input, std::string_view key, Holder holder);
    void release(Input& input, std::string_view key, Holder holder);
    void releaseHolder(Input& input, Holder holder);
    void releaseAll(Input& input);

private:
    bool heldByAnyone(std::string_view key) const;

    std::set<std::pair<std::string, Holder>, std::less<>> held_;
};

} // namespace hf
