// Workload W's scenes, composed from the scene files beside this header: w_physics.json is W's
// physics part (the ground, 300 static and 100 dynamic boxes, 30 trigger boxes on a ring and the
// probe run round it), w_whole.json what W adds to it (45 small scripted objects and two chasers
// that walk the navigation mesh after the probe). One composition makes every scene the
// benchmarks play: the physics part, W whole, and W with its scripted objects and dynamic boxes
// multiplied (the growth table). Bench-only, as w_scripts.h.
#pragma once

#include "platform/core/json_file.h"
#include "platform/core/math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hf::w {

using Json = nlohmann::json;

struct Workload {
    Json physics; // w_physics.json
    Json rest;    // w_whole.json: what W adds to its physics part
};

// Copies of the dynamic boxes fall beside W's own, away from the ring of triggers the probe runs
// round (the probe would push boxes lying on its way awake): on the square of side 120 about the
// centre, 30 m apart.
inline Vec3 boxCopyOffset(int copy) {
    std::vector<Vec3> offsets;
    for (int x = -60; x <= 60; x += 30)
        for (int z = -60; z <= 60; z += 30)
            if (std::max(std::abs(x), std::abs(z)) == 60) offsets.emplace_back(x, 0, z);
    return offsets[std::size_t(copy - 1) % offsets.size()];
}

inline bool hasScript(const Json& object, const char* type) {
    if (!object.contains("scripts")) return false;
    for (const Json& script : object["scripts"])
        if (script.value("type", "") == type) return true;
    return false;
}

// Copy `copy` of `originals`: ids and the references among them get the copy's suffix.
inline void appendCopies(Json& objects, const std::vector<Json>& originals, int copy, Vec3 offset) {
    const std::string suffix = "_" + std::to_string(copy);
    std::set<std::string> ids;
    for (const Json& o : originals) ids.insert(o["id"].get<std::string>());
    for (Json o : originals) {
        o["id"] = o["id"].get<std::string>() + suffix;
        if (o.contains("transform") && o["transform"].contains("position")) {
            Json& p = o["transform"]["position"];
            for (int i = 0; i < 3; ++i) p[i] = p[i].get<float>() + offset[i];
        }
        if (o.contains("scripts"))
            for (Json& script : o["scripts"])
                for (auto& [key, value] : script.items())
                    if (value.is_string() && value.get<std::string>().starts_with("@") &&
                        ids.count(value.get<std::string>().substr(1)))
                        value = value.get<std::string>() + suffix;
        objects.push_back(std::move(o));
    }
}

// The physics part, or W whole; `scale` times W's dynamic boxes and scripted objects.
inline Json compose(const Workload& w, bool whole, int scale) {
    Json scene = w.physics;
    Json& objects = scene["objects"];
    if (whole) {
        scene["name"] = w.rest["name"];
        for (auto& [name, value] : w.rest["templates"].items()) scene["templates"][name] = value;
        for (const Json& o : w.rest["objects"]) objects.push_back(o);
    }
    std::vector<Json> boxes, scripted;
    for (const Json& o : objects) {
        if (o.value("template", "") == "box") boxes.push_back(o);
        if (hasScript(o, "w_scripted")) scripted.push_back(o);
    }
    for (int copy = 1; copy < scale; ++copy) {
        appendCopies(objects, boxes, copy, boxCopyOffset(copy));
        appendCopies(objects, scripted, copy, Vec3(0.0f));
    }
    return scene;
}

// Both files from `dir`; nullopt with the reasons in `errors`.
inline std::optional<Workload> readWorkload(const std::filesystem::path& dir,
                                            std::vector<std::string>& errors) {
    auto physics = readJsonFile(dir / "w_physics.json", "w_physics.json", errors);
    auto rest = readJsonFile(dir / "w_whole.json", "w_whole.json", errors);
    if (!physics || !rest) return std::nullopt;
    return Workload{std::move(*physics), std::move(*rest)};
}

} // namespace hf::w
