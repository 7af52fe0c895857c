// A process environment for one test: the variables it names, and no others.
#pragma once

#include "platform/app/system_language.h"

#include <map>
#include <string>

namespace hf::test {

using Environment = std::map<std::string, std::string>;

// Looks names up in a copy of `vars`, which lives as long as the lookup does.
inline EnvLookup lookupIn(Environment vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        const auto found = vars.find(name);
        return found == vars.end() ? nullptr : found->second.c_str();
    };
}

// "LANG=de_DE LC_ALL=C", for failure messages.
inline std::string described(const Environment& vars) {
    std::string text;
    for (const auto& [name, value] : vars) text += (text.empty() ? "" : " ") + name + "=" + value;
    return text.empty() ? "(nothing set)" : text;
}

} // namespace hf::test
