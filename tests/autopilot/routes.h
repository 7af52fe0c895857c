// The ways out as the autopilot plays them: a list of steps per ending, each naming the level's
// objects by id, so that a rebuilt level changes only ids here and a new puzzle is one more line.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hf::testing {

enum class Act {
    Take,  // walk up to the item, look at it, press
    Work,  // stand before it (a drawer, a door, the lever), look at it, press
    Bring, // carry the held item to the place that takes it
    Throw, // stand a throw off the place, aim at it, drop the held item so that it flies there
    Go,    // walk into the place (a trigger) until the step shows done
    Drop,  // put the held item down (at the place, when one is named) to free the hands
};

// A field of the state dump that shows a step done: of object `id` (or of the object that its
// reference `via`, "Type.field", names), the component (or script) of that type, the field at
// the JSON pointer equal to the value. With no type the pointer reads the dumped object itself
// (e.g. "/activeInHierarchy").
struct DoneWhen {
    std::string id;
    std::string type;
    std::string pointer;
    nlohmann::json value;
    std::string via = "";
};

// The object has gone from the world (used up, cut away, dug off).
inline DoneWhen gone(std::string id, std::string via = "") {
    return {std::move(id), "", "/activeInHierarchy", false, std::move(via)};
}
// That script's field has the value.
inline DoneWhen fieldIs(std::string id, std::string type, std::string field, nlohmann::json value) {
    return {std::move(id), std::move(type), "/" + field, std::move(value)};
}

// Without `done`, a Take is done when its item is in the hand, a Bring when its item is gone from
// the world (installed: the item is used up) and a Drop when its item has left the hand; a Work,
// a Throw and a Go need one. A Bring with `done` keeps the item in the hand.
struct Step {
    Act act;
    std::string thing;
    std::string place = ""; // where a Bring, a Throw or a Drop goes
    std::optional<DoneWhen> done = std::nullopt;
};

struct Route {
    std::string name;
    std::vector<Step> steps;
    std::string endScreen; // shown when the chapter ends
};

inline DoneWhen opened(const std::string& door) { return fieldIs(door, "openDoor", "open", true); }
inline DoneWhen drawerOpen(const std::string& drawer) {
    return fieldIs(drawer, "comod", "open", 3);
}

// Ending 1: the stone thrown at a bar of the barn's grate (between them it would fly through)
// breaks it; the crowbar behind it prises the shed's boards;
// the shed gives the electrical part and the bolt cutters, the cutters free the fuel yard's gate
// and its canister; the key opens the house, whose chest holds the car key; each part to the car.
inline Route carRoute() {
    return {
        "car",
        {
            {Act::Take, "stone"},
            {Act::Throw, "stone", "barn/bar1",
             fieldIs("barn/bar0", "Rigidbody", "isKinematic", false)},
            {Act::Take, "mont"},
            {Act::Bring, "mont", "shed/board", fieldIs("shed/board", "Doski", "opendoor", true)},
            {Act::Bring, "mont", "shed/board1", fieldIs("shed/board1", "Doski1", "opendoor", true)},
            {Act::Bring, "mont", "shed/board2", fieldIs("shed/board2", "Doski2", "opendoor", true)},
            {Act::Drop, "mont"},
            {Act::Work, "shed/door", "", opened("shed/door")},
            {Act::Take, "electro"},
            {Act::Bring, "electro", "car"},
            {Act::Take, "bolt"},
            {Act::Bring, "bolt", "fuelYard/chain", gone("fuelYard/chain", "cepo4ka.cepo4ka1")},
            // Left by the far drum, off the way to the canistra: dropped in the gateway, the
            // cutters are kicked along and are in the hand's reach when the canistra is taken.
            {Act::Drop, "bolt", "fuelYard/drum1"},
            {Act::Take, "canistra"},
            {Act::Bring, "canistra", "car"},
            {Act::Take, "key"},
            {Act::Bring, "key", "house/padlock",
             fieldIs("house/padlock", "zamok", "openzamok", true)},
            {Act::Drop, "key"},
            {Act::Work, "house/frontDoor", "", opened("house/frontDoor")},
            {Act::Work, "house/drawer0", "", drawerOpen("house/drawer0")},
            {Act::Take, "autokey"},
            {Act::Bring, "autokey", "car"},
        },
        "ui/closingScreen"};
}

// Ending 2: the key opens the house, whose drawers give the valve wheel and the secateurs; the
// wheel on the well opens its hatch and the shovel's niche; the secateurs cut the ladder down
// across the ditch; the shovel digs the mound before the hut, whose floor drops the player into
// the basement; the second key opens the generator shed, the second canister runs the generator,
// and the lever by the river ends it.
inline Route leverRoute() {
    return {"lever",
            {
                {Act::Take, "key"},
                {Act::Bring, "key", "house/padlock",
                 fieldIs("house/padlock", "zamok", "openzamok", true)},
                {Act::Drop, "key"},
                {Act::Work, "house/frontDoor", "", opened("house/frontDoor")},
                {Act::Work, "house/drawer2", "", drawerOpen("house/drawer2")},
                {Act::Take, "kran"},
                {Act::Bring, "kran", "yard/well"},
                {Act::Work, "house/drawer1", "", drawerOpen("house/drawer1")},
                {Act::Take, "secator"},
                {Act::Bring, "secator", "orchard/rope", gone("orchard/rope")},
                {Act::Drop, "secator"},
                {Act::Take, "lopata"},
                {Act::Bring, "lopata", "orchard/mound", gone("orchard/mound")},
                {Act::Drop, "lopata"},
                {Act::Go, "hut/floor", "", gone("hut/floor", "Proval_podval.pol")},
                {Act::Take, "key2"},
                {Act::Bring, "key2", "genShed/padlock",
                 fieldIs("genShed/padlock", "zamok2", "openzamok", true)},
                {Act::Drop, "key2"},
                {Act::Work, "genShed/door", "", fieldIs("genShed/door", "openDoor2", "open", true)},
                {Act::Take, "canistra2"},
                {Act::Bring, "canistra2", "genShed/generator"},
                {Act::Work, "river/lever", "",
                 DoneWhen{"river/lever", "Animator", "/controller/state", "pulled",
                          "ElectroEnd.richag"}},
            },
            "ui/closingScreen"};
}

// The two item groups: one item of each may be in the hand at a time.
inline std::vector<std::vector<std::string>> itemGroups() {
    return {{"key", "stone", "electro", "canistra", "autokey", "bolt", "mont"},
            {"key2", "secator", "kran", "lopata", "canistra2"}};
}

// The places a wandering player walks between and a hunted one may run for: buildings (their
// nearest walkable edge), the safe zones, the crawl space, the patrol trees, where items lie.
inline std::vector<std::string> levelPlaces() {
    return {"car",
            "house/chest",
            "house",
            "barn",
            "shed",
            "scarecrow",
            "hut",
            "hut/crawlSpace",
            "river/lever",
            "genShed/generator",
            "house/safeRoom",
            "genShed/zone",
            "tree1",
            "tree2",
            "tree3",
            "tree4",
            "tree5",
            "tree6",
            "tree7",
            "key",
            "stone",
            "bolt",
            "mont",
            "lopata",
            "fuelYard/chain",
            "house/padlock",
            "shed/door",
            "barn/grate",
            "house/pizzaZone",
            "hayBarnWest",
            "hayBarnEast"};
}

// The solid buildings a hunted player may run round, keeping them between themself and the siren
// (each found by its mark on the map).
inline std::vector<std::string> levelCover() {
    return {"house",
            "barn",
            "shed",
            "hayBarnWest",
            "hayBarnEast",
            "hayBarnNorthWest",
            "hayBarnNorthEast",
            "hut",
            "genShed",
            "fuelYard"};
}

// A building wide enough that, its doors shut, a player in its middle stands beyond the siren's
// close range from anywhere she can reach outside: its id (its map mark gives the middle) and
// its doors, each with its leaf.
struct Shelter {
    std::string id;
    std::vector<std::pair<std::string, std::string>> doors;
};
inline std::vector<Shelter> levelShelters() {
    std::vector<Shelter> out;
    for (const std::string id :
         {"hayBarnWest", "hayBarnEast", "hayBarnNorthWest", "hayBarnNorthEast"})
        out.push_back(
            {id, {{id + "/doorSouth", id + "/leafSouth"}, {id + "/doorNorth", id + "/leafNorth"}}});
    return out;
}

} // namespace hf::testing
