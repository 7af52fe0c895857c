// The ways out as the autopilot plays them: a list of steps per ending, each naming the level's
// objects by id, so that a rebuilt level changes only ids here and a new puzzle is one more line.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace hf::testing {

enum class Act {
    Take,  // walk up to the item, look at it, press
    Work,  // stand before it (a drawer, a door, the lever), look at it, press
    Bring, // carry the held item to the place that takes it
};

// A field of the state dump that shows a step done: that object's component (or script) of that
// type, the field at the JSON pointer equal to the value.
struct DoneWhen {
    std::string id;
    std::string type;
    std::string pointer;
    nlohmann::json value;
};

// Without `done`, a Take is done when its item is in the hand and a Bring when its item is gone
// from the world (installed); a Work needs one.
struct Step {
    Act act;
    std::string thing;
    std::string place = ""; // where a Bring goes
    std::optional<DoneWhen> done = std::nullopt;
};

struct Route {
    std::string name;
    std::vector<Step> steps;
    std::string endScreen; // shown when the chapter ends
};

// Ending 1: the car's three parts, each brought to the car.
inline Route carRoute() {
    return {"car",
            {
                {Act::Take, "electro"},
                {Act::Bring, "electro", "car"},
                {Act::Take, "canistra"},
                {Act::Bring, "canistra", "car"},
                {Act::Work, "drawer0", "", DoneWhen{"drawer0", "comod", "/open", 3}},
                {Act::Take, "autokey"},
                {Act::Bring, "autokey", "car"},
            },
            "ui/closingScreen"};
}

// Ending 2: the second canister to the generator, then the lever by the river.
inline Route leverRoute() {
    return {"lever",
            {
                {Act::Take, "canistra2"},
                {Act::Bring, "canistra2", "generator"},
                {Act::Work, "lever", "",
                 DoneWhen{"leverHandle", "Animator", "/controller/state", "pulled"}},
            },
            "ui/closingScreen"};
}

// The places a wandering player walks between and a hunted one may run for: buildings (their
// nearest walkable edge), the safe zones, the crawl space, the patrol trees, where items lie.
inline std::vector<std::string> levelPlaces() {
    return {"car",    "chest",      "house",   "barn",        "shed",         "scarecrow",
            "hut",    "crawlSpace", "lever",   "generator",   "safeRoomZone", "genShedZone",
            "tree1",  "tree2",      "tree3",   "tree4",       "tree5",        "tree6",
            "tree7",  "key",        "stone",   "bolt",        "mont",         "key2",
            "lopata", "chain",      "padlock", "boardedDoor", "grate",        "pizzaZone"};
}

// The solid buildings a hunted player may run round, keeping them between themself and the siren.
inline std::vector<std::string> levelCover() {
    return {"house", "barn", "shed", "hut", "generatorShed"};
}

} // namespace hf::testing
