// The scenes and the other scripts address the items' fields by name, in the order the scenes
// list them; each member's table is checked against the common list and its own extras.
#include "items/hand_zanyato.h"
#include "items/item_members.h"
#include "items/pizza.h"
#include "items/take_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {
namespace {

using Names = std::vector<std::string>;

// Builds each item script, reads the names its fields() table reports and compares them, in order,
// with a list written out here. The item() helper assembles that list from the shared names and
// the pieces peculiar to one script, while the three scripts that are not items give theirs in
// full. Each case holds a factory, so the component is made only when its test runs.
struct OrderCase {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    Names fields;
};
// Found by googletest through the argument's type; failures then show the script's name instead of
// the raw bytes of the case.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The common fields of every item with the member's own pieces in their places.
Names item(Names afterPlayer, Names group, Names afterZanyato, Names last = {}) {
    // For podborMont this gives player, the eight shared names from rig to dropAudio, six group
    // names, zanyato, three doska names, then e, sitPC and sound: 22 in all.
    Names out{"player"};
    out.insert(out.end(), afterPlayer.begin(), afterPlayer.end());
    for (const char* f :
         {"rig", "take", "drop", "takeDrop", "col", "puls", "takeAudio", "dropAudio"})
        out.push_back(f);
    out.insert(out.end(), group.begin(), group.end());
    out.push_back("zanyato");
    out.insert(out.end(), afterZanyato.begin(), afterZanyato.end());
    for (const char* f : {"e", "sitPC", "sound"}) out.push_back(f);
    // Only for names that follow sound, such as takeKran in podborSecator and podborKran; the
    // others leave it empty.
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

template <class T>
std::function<std::unique_ptr<Component>()> maker() {
    // Converts the new script to a Component pointer, so one case type serves unrelated classes.
    return [] { return std::make_unique<T>(); };
}

class FieldOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FieldOrder, MatchesTheScenesOrder) {
    const OrderCase& c = GetParam();
    auto component = c.make();
    Names actual;
    for (const FieldInfo& f : component->fields()) actual.emplace_back(f.name);
    // Compares length and order as well as names, so a missing, extra or swapped field fails.
    EXPECT_EQ(actual, c.fields);
}

// The group as podborBolt lists it. The six other scripts of this group put "bolt" in the slot of
// their own name: podborStone has key, bolt, electro and so on. It must stand above the
// instantiation, which copies it during static initialisation, in order of definition.
const Names kFirst{"key", "stone", "electro", "Canistra", "Autokey", "Mont"};

// Group names differ in case between scripts, as with "lopata" and "Lopata" or "kran" and "Kran".
// The comparison is exact, so keep each spelling as that script's table has it.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    FieldOrder,
    ::testing::Values(
        OrderCase{"podborKey", maker<podborKey>(),
                  item({}, {"bolt", "stone", "electro", "Canistra", "Autokey", "Mont"}, {})},
        OrderCase{"podborStone", maker<podborStone>(),
                  item({"playerReal"},
                       {"key", "bolt", "electro", "Canistra", "Autokey", "Mont"},
                       {"resh", "resh1", "resh2", "resh3", "crash", "reshCol", "reshCol1",
                        "reshCol2", "reshCol3"})},
        OrderCase{"podborElectro", maker<podborElectro>(),
                  item({}, {"key", "stone", "bolt", "Canistra", "Autokey", "Mont"}, {})},
        OrderCase{"podborCanistra", maker<podborCanistra>(),
                  item({"PlayerReal"}, {"key", "stone", "bolt", "electro", "Autokey", "Mont"}, {})},
        OrderCase{"podborAutokey", maker<podborAutokey>(),
                  item({}, {"key", "stone", "electro", "Canistra", "bolt", "Mont"}, {"comod"})},
        OrderCase{"podborBolt", maker<podborBolt>(), item({}, kFirst, {"cepo4ka"})},
        OrderCase{"podborMont", maker<podborMont>(),
                  item({},
                       {"key", "stone", "electro", "Canistra", "Autokey", "bolt"},
                       {"doska", "doska1", "doska2"})},
        OrderCase{"podborKey2", maker<podborKey2>(),
                  item({}, {"Secator", "Kran", "Lopata", "Canistra"}, {})},
        OrderCase{"podborSecator", maker<podborSecator>(),
                  item({}, {"lopata", "Kran", "key", "Canistra"}, {"comod"}, {"takeKran"})},
        OrderCase{"podborKran", maker<podborKran>(),
                  item({}, {"lopata", "Secator", "key", "Canistra"}, {"comod"}, {"takeKran"})},
        OrderCase{"podborLopata", maker<podborLopata>(),
                  item({}, {"kran", "Secator", "key", "Canistra"}, {})},
        OrderCase{"podborCanistra2", maker<podborCanistra2>(),
                  item({}, {"Lopata", "Key2", "Secator", "Kran"}, {})},
        OrderCase{"HandZanyato", maker<HandZanyato>(), {"hand", "ghost", "alpha"}},
        OrderCase{"takeScript", maker<takeScript>(), {"takeAnim", "player", "take", "TakeUI"}},
        OrderCase{"pizza", maker<pizza>(), {"iwontpizza", "alpha", "ghost"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf
