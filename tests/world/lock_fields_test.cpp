// The scenes address the door and padlock fields by name, in the order they list them.
#include "world/open_door.h"
#include "world/zamok.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {
namespace {

using Names = std::vector<std::string>;

// One row of the table: `make` is a factory and not a ready component, so each test builds a fresh
// one, and `fields` is the full list of names it must declare.
struct FieldsCase {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    Names fields;
};
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

// Expected of both openDoor and openDoor2, so a field added to just one of them fails that one's
// case.
const Names kDoor{"smooth",    "open",           "opendoor",    "defaultdoor", "DoorOpen", "Gradus",
                  "doorSound", "doorCloseSound", "doorLock",    "doorActive",  "e",        "sitPC",
                  "sound",     "zamok",          "zamokdoorOn", "doskiOn",     "alldoski"};
const Names kPadlock{"zamokRig", "zamokcol", "key", "openzamok", "lockAnim", "openSound"};

class LockFields : public ::testing::TestWithParam<FieldsCase> {};

// Comparing whole vectors makes a missing, extra, renamed or swapped field fail alike, since
// length, spelling and position all count.
TEST_P(LockFields, AreDeclaredInTheScenesOrder) {
    const FieldsCase& c = GetParam();
    auto component = c.make();
    Names actual;
    for (const FieldInfo& f : component->fields()) actual.emplace_back(f.name);
    EXPECT_EQ(actual, c.fields);
}

// Hides the concrete type behind a `Component` factory, which lets different script types share
// one parameter table.
template <class T>
std::function<std::unique_ptr<Component>()> maker() {
    return [] { return std::make_unique<T>(); };
}

INSTANTIATE_TEST_SUITE_P(Scripts,
                         LockFields,
                         ::testing::Values(FieldsCase{"openDoor", maker<openDoor>(), kDoor},
                                           FieldsCase{"openDoor2", maker<openDoor2>(), kDoor},
                                           FieldsCase{"zamok", maker<zamok>(), kPadlock},
                                           FieldsCase{"zamok2", maker<zamok2>(), kPadlock}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf
