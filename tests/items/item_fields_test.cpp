// The scenes and the other scripts address the items' fields by name: what a scene sets, what
// only the dump shows and what each item needs on its own object. Order means nothing (scene
// files name each field, the dump is sorted).
#include "items/hand_zanyato.h"
#include "items/item_members.h"
#include "items/pizza.h"
#include "items/take_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace hf {
namespace {

using Names = std::set<std::string>;

// The sets are compared whole, so a missing name and an unexpected one both fail. `state` and
// `needs` default to empty, so a script with no read-only fields and no needs can stop after
// `settable`.
struct FieldsCase {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    Names settable;
    Names state = {};
    Names needs = {};
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldsCase; a failure then prints the case name instead of raw bytes.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

Names joined(Names a, const Names& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Every item's own fields and needs, with a member's extras.
FieldsCase item(const char* name,
                std::function<std::unique_ptr<Component>()> make,
                const Names& extras = {},
                const Names& extraState = {}) {
    // A name that all twelve items gain or lose is changed here; what a single item has goes in
    // its own extras below.
    return {name,
            std::move(make),
            joined({"player", "take", "drop", "takeDrop", "dropAudio", "zanyato", "e", "sitPC",
                    "sound", "reach"},
                   extras),
            joined({"puls", "inReach", "eye", "rig", "col", "takeAudio"},
                   extraState), // the dump shows the needs too
            {"rig", "col", "takeAudio"}};
}

// Wraps the construction in a function, so the component is built inside the running test and not
// while the cases are registered.
template <class T>
std::function<std::unique_ptr<Component>()> maker() {
    return [] { return std::make_unique<T>(); };
}

class ItemFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ItemFields, AreTheOnesTheScenesAndTheDumpName) {
    const FieldsCase& c = GetParam();
    auto component = c.make();
    Names settable, state, needs;
    // The readOnly flag puts a field in one set or the other, so a settable field that turns
    // read-only fails both comparisons.
    for (const FieldInfo& f : component->fields()) (f.readOnly ? state : settable).emplace(f.name);
    std::vector<NeedInfo> needInfos;
    component->reflectNeeds(needInfos);
    for (const NeedInfo& n : needInfos) needs.emplace(n.name);
    EXPECT_EQ(settable, c.settable);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(needs, c.needs);
}

// Passed as extra state and not as a settable extra, so comod has to stay read-only.
const Names kComod{"comod"};

// Names are compared with their case: playerReal of podborStone and PlayerReal of podborCanistra
// are different names. The case name becomes part of the test name, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    ItemFields,
    ::testing::Values(
        item("podborKey", maker<podborKey>()),
        item("podborStone",
             maker<podborStone>(),
             {"playerReal", "resh", "resh1", "resh2", "resh3", "crash", "reshCol", "reshCol1",
              "reshCol2", "reshCol3"}),
        item("podborElectro", maker<podborElectro>()),
        item("podborCanistra", maker<podborCanistra>(), {"PlayerReal"}),
        item("podborAutokey", maker<podborAutokey>(), {}, kComod),
        item("podborBolt", maker<podborBolt>(), {"cepo4ka"}),
        item("podborMont", maker<podborMont>(), {"doska", "doska1", "doska2"}),
        item("podborKey2", maker<podborKey2>()),
        item("podborSecator", maker<podborSecator>(), {"takeKran"}, kComod),
        item("podborKran", maker<podborKran>(), {"takeKran"}, kComod),
        item("podborLopata", maker<podborLopata>()),
        item("podborCanistra2", maker<podborCanistra2>()),
        FieldsCase{"HandZanyato", maker<HandZanyato>(), {"hand", "ghost", "alpha"}},
        FieldsCase{"takeScript", maker<takeScript>(), {"takeAnim", "player", "take", "TakeUI"}},
        FieldsCase{"pizza", maker<pizza>(), {"iwontpizza", "alpha", "ghost"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf
