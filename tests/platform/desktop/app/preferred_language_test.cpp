/*
 * Checks which language choosePreferredLanguage picks from a platform's ordered locale list and an
 * environment lookup. Each row gives both, with a map in place of the real environment, and an
 * empty result means that neither named a usable language.
 */
#include "platform/desktop/app/detail/preferred_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hf {
namespace {

TEST(PreferredLanguage, ListedLanguageThenPlatformThenEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> platform;
        const char* expected;
    };
    const Case cases[] = {
        {{}, {"ru_RU", "en_US"}, "ru"},
        {{}, {"C", "de"}, "de"}, // unusable entries are skipped
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl:en"}}, {"en_US", "pl"}, "pl"}, // LANGUAGE first
        {{{"LANGUAGE", "C"}}, {"ja_JP"}, "ja"},
        {{{"LC_ALL", "ko_KR.UTF-8"}}, {}, "ko"}, // SDL cannot tell: the environment
        {{{"LANG", "C.UTF-8"}}, {"C"}, ""},
    };
    for (const Case& c : cases) {
        // A name the row leaves out gives null, as getenv does. The returned pointer belongs to
        // c.env, which outlives the call.
        const EnvLookup env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(choosePreferredLanguage(c.platform, env), c.expected)
            << (c.platform.empty() ? "" : c.platform.front());
    }
}

} // namespace
} // namespace hf
