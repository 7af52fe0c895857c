// The car as a use spot: the repair checklist on every entry, a part in the hand installed (in any
// order), nothing installed without one or with another item, the checklist's fade after leaving
// and its reset on coming back, and the ending started by the frame after the third part.
#include "endings_range.h"

#include <array>

namespace hf::testing {
namespace {

struct Part {
    const char* item;  // the item's object, also the prefix of its buttons
    float where;       // where it lies along the path
    const char* cross; // its cross on the checklist
};
const Part kParts[] = {
    {"canistra", along::kCanistra, "carCross1"},
    {"electro", along::kElectro, "carCross2"},
    {"autokey", along::kCarkey, "carCross3"},
};
const char* const kChecklist[] = {"carPart1",  "carPart2",  "carPart3",
                                  "carCross1", "carCross2", "carCross3"};
// What the ending switches off: the touch controls and the props.
const char* const kSwitchedOff[] = {
    "joystick", "lookArea", "staminaBar", "runButton", "sitButton", "standButton", "prop1",
    "prop2",    "prop3",    "prop4",      "prop5",     "prop6",     "prop7",       "prop8"};

long endLines(EndingsRange& range) {
    const auto lines = range.engine().log().all();
    return std::count(lines.begin(), lines.end(), "end");
}

using Order = std::array<int, 3>;
class RepairOrder : public ::testing::TestWithParam<Order> {};

TEST_P(RepairOrder, EachPartInstallsOnEntryAndTheThirdStartsTheEnding) {
    EndingsRange range;
    std::vector<int> installed;
    for (int index : GetParam()) {
        const Part& part = kParts[index];
        range.takeAt(part.where, part.item);
        range.walkTo(along::kCar);
        installed.push_back(index);
        SCOPED_TRACE(part.item);
        EXPECT_FALSE(range.active(part.item));
        EXPECT_FALSE(range.item(part.item).takeDrop);
        EXPECT_FALSE(range.imageShown(std::string(part.item) + "Drop"));
        EXPECT_TRUE(range.component<AudioSource>("car").isPlaying());
        for (int other = 0; other < 3; ++other) {
            const bool done =
                std::find(installed.begin(), installed.end(), other) != installed.end();
            EXPECT_EQ(range.imageShown(kParts[other].cross), !done) << kParts[other].cross;
        }
        if (installed.size() < 3) {
            EXPECT_EQ(range.theCar().end, static_cast<int>(installed.size()));
            EXPECT_FALSE(range.active("chapterEnd"));
            EXPECT_EQ(endLines(range), 0);
        }
    }
    // The entry only counted to 3; the car's update in that frame started the ending and reset it.
    EXPECT_EQ(range.theCar().end, 0);
    EXPECT_EQ(endLines(range), 1);
    EXPECT_TRUE(range.active("chapterEnd"));
    for (const char* id : kSwitchedOff) EXPECT_FALSE(range.active(id)) << id;
    EXPECT_TRUE(range.field("car", "car", "alphabool").get<bool>());
    range.seconds(0.5);
    EXPECT_EQ(endLines(range), 1) << "the ending starts once";
}

INSTANTIATE_TEST_SUITE_P(AnyOrder,
                         RepairOrder,
                         ::testing::Values(Order{0, 1, 2},
                                           Order{0, 2, 1},
                                           Order{1, 0, 2},
                                           Order{1, 2, 0},
                                           Order{2, 0, 1},
                                           Order{2, 1, 0}));

// With empty hands, or with an item that is not a part, the car only shows its checklist.
struct Visit {
    const char* name;
    const char* carried; // taken on the way, or none
    float where;
};
void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

class CarVisit : public ::testing::TestWithParam<Visit> {};

TEST_P(CarVisit, ShowsTheChecklistAndInstallsNothing) {
    EndingsRange range;
    const Visit& visit = GetParam();
    if (visit.carried) range.takeAt(visit.where, visit.carried);
    range.walkTo(along::kCar);

    car& theCar = range.theCar();
    EXPECT_EQ(theCar.end, 0);
    EXPECT_FLOAT_EQ(theCar.alpha, 1.0f);
    EXPECT_FALSE(theCar.ghost);
    for (const char* id : kChecklist) {
        EXPECT_TRUE(range.imageShown(id)) << id;
        const Color c = range.component<Image>(id).color;
        EXPECT_EQ(c, (Color{255, 255, 255, 1})) << id;
    }
    for (const Part& part : kParts) EXPECT_TRUE(range.active(part.item)) << part.item;
    EXPECT_FALSE(range.component<AudioSource>("car").isPlaying());
    if (visit.carried) {
        EXPECT_TRUE(range.item(visit.carried).takeDrop) << "still in the hand";
        EXPECT_TRUE(range.imageShown(std::string(visit.carried) + "Drop"));
    }
}

INSTANTIATE_TEST_SUITE_P(Car,
                         CarVisit,
                         ::testing::Values(Visit{"EmptyHands", nullptr, 0},
                                           Visit{"PadlockKey", "key", along::kKey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarChecklist, FadesAfterLeavingAndComingBackStopsTheFade) {
    EndingsRange range;
    car& theCar = range.theCar();
    range.walkTo(along::kCar);
    range.walkTo(26.5f); // just out of the zone
    EXPECT_TRUE(theCar.ghost);
    EXPECT_LT(theCar.alpha, 1.0f);
    EXPECT_GT(theCar.alpha, 0.5f);

    range.walkTo(along::kCar);
    EXPECT_FALSE(theCar.ghost);
    EXPECT_FLOAT_EQ(theCar.alpha, 1.0f);
    range.seconds(1.0);
    EXPECT_FLOAT_EQ(theCar.alpha, 1.0f) << "the entry stopped the fade";
    for (const char* id : kChecklist) EXPECT_FLOAT_EQ(range.imageAlpha(id), 1.0f) << id;

    range.walkTo(26.5f);
    range.seconds(1.2);
    // Spent: the fade stops at the first alpha of 0 or less, a frame's worth at most below.
    EXPECT_FALSE(theCar.ghost);
    EXPECT_LE(theCar.alpha, 0.0f);
    EXPECT_GT(theCar.alpha, -1.5f * kFrame);
    const float spent = theCar.alpha;
    range.seconds(0.5);
    EXPECT_EQ(theCar.alpha, spent);
    for (const char* id : kChecklist) {
        EXPECT_EQ(range.imageAlpha(id), spent) << id;
        EXPECT_EQ(range.component<Image>(id).color.r, 255.0f) << id;
    }
}

} // namespace
} // namespace hf::testing
