/*
 * Hashes the text of dumpWorld byte by byte and prints hashes at a fixed width.
 */
#include "platform/app/state_hash.h"

#include "platform/app/state_dump.h"

namespace hf {

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hashText(std::uint64_t hash) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "0x0000000000000000";
    // Fills digits from the right: 0x1f writes 'f', then '1', and the zeros before them stay.
    for (std::size_t i = text.size(); hash != 0; hash >>= 4) text[--i] = digits[hash & 0xf];
    return text;
}

std::uint64_t stateHash(Engine& engine) { return fnv1a(dumpWorld(engine).dump()); }

} // namespace hf
