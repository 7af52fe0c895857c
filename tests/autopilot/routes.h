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
            {Act::Drop, "bolt"},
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

// Until the rebuilt areas land: today's id for a contract id, or none where today's level lacks
// the object (a step naming it is left out, and so is the taking and putting down of an item
// whose use is left out). Ids not listed are the same today.
inline std::map<std::string, std::optional<std::string>> todaysIds() {
    return {
        {"barn/grate", "grate"},        {"barn/bar0", "bar0"},
        {"barn/bar1", "bar1"},          {"barn/cellar", std::nullopt},
        {"shed/door", "boardedDoor"},   {"shed/board", "board"},
        {"shed/board1", "board1"},      {"shed/board2", "board2"},
        {"fuelYard/chain", "chain"},    {"fuelYard/gate", std::nullopt},
        {"house/padlock", "padlock"},   {"house/frontDoor", std::nullopt},
        {"house/chest", "chest"},       {"house/drawer0", "drawer0"},
        {"house/drawer1", "drawer1"},   {"house/drawer2", "drawer2"},
        {"yard/well", std::nullopt},    {"yard/hatch", std::nullopt},
        {"orchard/rope", std::nullopt}, {"orchard/mound", std::nullopt},
        {"hut/floor", std::nullopt},    {"genShed/padlock", std::nullopt},
        {"genShed/door", std::nullopt}, {"genShed/generator", "generator"},
        {"river/lever", "lever"},
    };
}

// The route in today's ids, without the steps today's level cannot play.
inline Route onTodaysLevel(const Route& route) {
    const auto ids = todaysIds();
    auto present = [&](const std::string& id) {
        const auto it = ids.find(id);
        return id.empty() || it == ids.end() || it->second.has_value();
    };
    auto today = [&](const std::string& id) {
        const auto it = ids.find(id);
        return it == ids.end() || !it->second ? id : *it->second;
    };
    auto playable = [&](const Step& s) {
        return present(s.thing) && present(s.place) && (!s.done || present(s.done->id));
    };
    // An item is taken only for a use that is played.
    auto used = [&](std::size_t from, const std::string& item) {
        for (std::size_t i = from; i < route.steps.size(); ++i) {
            const Step& s = route.steps[i];
            if (s.thing == item && (s.act == Act::Bring || s.act == Act::Throw)) return playable(s);
        }
        return false;
    };
    Route out{route.name, {}, route.endScreen};
    std::map<std::string, bool> taken;
    for (std::size_t i = 0; i < route.steps.size(); ++i) {
        Step s = route.steps[i];
        if (!playable(s)) continue;
        if (s.act == Act::Take && !(taken[s.thing] = used(i + 1, s.thing))) continue;
        if (s.act == Act::Drop && !taken[s.thing]) continue;
        s.thing = today(s.thing);
        s.place = today(s.place);
        if (s.done) s.done->id = today(s.done->id);
        out.steps.push_back(std::move(s));
    }
    return out;
}

// The two item groups: one item of each may be in the hand at a time.
inline std::vector<std::vector<std::string>> itemGroups() {
    return {{"key", "stone", "electro", "canistra", "autokey", "bolt", "mont"},
            {"key2", "secator", "kran", "lopata", "canistra2"}};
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
