/*
 * Keeps a set of (key, holder) pairs and sends Input a key event only when a key gains its first
 * pair or loses its last.
 */
#include "platform/input/key_presses.h"

#include "platform/input/input.h"

#include <algorithm>
#include <vector>

namespace hf {

bool KeyPresses::heldByAnyone(std::string_view key) const {
    return std::any_of(held_.begin(), held_.end(), [key](const auto& h) { return h.first == key; });
}

void KeyPresses::press(Input& input, std::string_view key, Holder holder) {
    // Must be read before the emplace, which would make the key count as held.
    const bool first = !heldByAnyone(key);
    if (held_.emplace(std::string(key), holder).second && first) input.keyEvent(key, true);
}

void KeyPresses::release(Input& input, std::string_view key, Holder holder) {
    // Erasing first leaves only other holders to find; an unheld pair sends nothing.
    if (held_.erase({std::string(key), holder}) != 0 && !heldByAnyone(key))
        input.keyEvent(key, false);
}

void KeyPresses::releaseHolder(Input& input, Holder holder) {
    // Collected first, since release erases from held_ and would invalidate the loop's iterator.
    std::vector<std::string> keys;
    for (const auto& [key, h] : held_)
        if (h == holder) keys.push_back(key);
    for (const auto& key : keys) release(input, key, holder);
}

void KeyPresses::releaseAll(Input& input) {
    while (!held_.empty()) {
        // Copied, because release erases this very element.
        const auto [key, holder] = *held_.begin();
        release(input, key, holder);
    }
}

} // namespace hf
