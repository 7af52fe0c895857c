// What a class declares, by name: the fields a scene sets, the fields only the dump shows and the
// components it needs on its own object. Scenes, tests and the refusals' messages use these names
// letter for letter, so a rename, or a settable field turned dump-only, is a fault.
#pragma once

#include "platform/core/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf::testing {

using Names = std::vector<std::string>;

struct DeclaredNames {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    Names settable;
    Names dumpOnly = {};
    Names needs = {};
};
inline void PrintTo(const DeclaredNames& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<std::unique_ptr<Component>()> maker() {
    return [] { return std::make_unique<T>(); };
}

class Declares : public ::testing::TestWithParam<DeclaredNames> {};

TEST_P(Declares, TheNamesTheScenesUse) {
    const DeclaredNames& c = GetParam();
    auto component = c.make();
    Names settable, dumpOnly, needs;
    for (const FieldInfo& f : component->fields())
        (f.readOnly ? dumpOnly : settable).emplace_back(f.name);
    std::vector<NeedInfo> needInfos;
    component->reflectNeeds(needInfos);
    for (const NeedInfo& n : needInfos) needs.emplace_back(n.name);
    // The order is the declarations' own and nothing reads it: the dump is sorted by key.
    auto sorted = [](Names names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sorted(settable), sorted(c.settable));
    EXPECT_EQ(sorted(dumpOnly), sorted(c.dumpOnly));
    EXPECT_EQ(sorted(needs), sorted(c.needs));
}

} // namespace hf::testing
