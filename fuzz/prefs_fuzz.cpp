// A preferences file from arbitrary text: whatever is accepted must come back unchanged after a
// save, or the next start would read other preferences than the player left.
#include "platform/prefs/prefs_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pf = hf::prefs_file;
    auto values = pf::fromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    auto again = pf::fromJson(pf::toJson(*values));
    if (!again || *again != *values) std::abort();
    return 0;
}
