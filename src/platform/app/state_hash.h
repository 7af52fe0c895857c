// The state hash: one number for the game's state after a frame, to tell at a glance whether two
// runs played the same game (--hash prints it; the determinism guard checks a session's against a
// checked-in value). It is 64-bit FNV-1a over the state dump's text, which rounds every number to
// 5 decimals and holds no wall-clock figure, so it is the same on every compiler and platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hf {

class Engine;

inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ull;

// 64-bit FNV-1a of `text`, carried on from `hash` (so several texts hash as one).
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = kFnv1aStart);
// "0x" and 16 lower-case hexadecimal digits.
std::string hashText(std::uint64_t hash);
// The hash of the state dump without its log (what the game is, not what it said), leaving the
// log lines for the next dump.
std::uint64_t stateHash(Engine& engine);

} // namespace hf
