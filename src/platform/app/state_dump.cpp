/*
 * Gathers the engine's state into one JSON tree: dumpWorld reads the clock, the scene manager, the
 * objects (through dumpObject) and the materials, and dumpState puts the log on top. Numbers read
 * directly go through roundForDump, reflected fields through fieldToJson. nlohmann::json keeps
 * object keys sorted, so the order of the assignments doesn't affect the text, but the order of
 * the object and component arrays does.
 */
#include "platform/app/state_dump.h"

#include "platform/core/engine.h"
#include "platform/scene/field_json.h"

#include <cmath>

namespace hf {

namespace {

nlohmann::json vec(Vec3 v) { return {roundForDump(v.x), roundForDump(v.y), roundForDump(v.z)}; }

nlohmann::json dumpObject(GameObject& object) {
    nlohmann::json o;
    o["id"] = object.id();
    o["name"] = object.name();
    o["tag"] = object.tag();
    o["activeSelf"] = object.activeSelf();
    o["activeInHierarchy"] = object.activeInHierarchy();
    Transform* parent = object.transform().parent();
    // The parent is given by id rather than nested, so the object list stays flat; a root has null
    // here.
    o["parent"] = parent ? nlohmann::json(parent->gameObject().id()) : nlohmann::json(nullptr);
    o["position"] = vec(object.transform().position());
    o["rotation"] = vec(object.transform().eulerAngles());
    o["scale"] = vec(object.transform().localScale());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.components()) {
        nlohmann::json entry;
        entry["type"] = c->className();
        entry["enabled"] = c->enabled();
        // Made an object explicitly: a default json value is null, so a component without fields
        // would otherwise dump as null instead of {}.
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : c->fields()) fields[std::string(f.name)] = fieldToJson(f);
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    o["components"] = std::move(components);
    return o;
}

} // namespace

nlohmann::json dumpState(Engine& engine) {
    nlohmann::json d = dumpWorld(engine);
    d["log"] = engine.log().take();
    return d;
}

nlohmann::json dumpWorld(Engine& engine) {
    nlohmann::json d;
    const Time& t = engine.time();
    d["frame"] = t.frameCount;
    d["time"] = roundForDump(t.time);
    d["timeScale"] = roundForDump(t.timeScale);
    d["scene"] = engine.sceneManager().activeSceneName();
    d["quit"] = engine.quitRequested();
    nlohmann::json objects = nlohmann::json::array();
    // Without an active scene, "objects" stays [] and "materials" stays {}, so both keys are
    // present either way.
    if (Scene* scene = engine.scene())
        for (const auto& o : scene->objects()) objects.push_back(dumpObject(*o));
    d["objects"] = std::move(objects);
    nlohmann::json materials = nlohmann::json::object();
    if (Scene* scene = engine.scene()) {
        for (const auto& [name, material] : scene->materials()) {
            std::vector<FieldInfo> fields;
            material->reflectFields(fields);
            nlohmann::json m = nlohmann::json::object();
            for (const FieldInfo& f : fields) m[std::string(f.name)] = fieldToJson(f);
            materials[name] = std::move(m);
        }
    }
    d["materials"] = std::move(materials);
    return d;
}

} // namespace hf
