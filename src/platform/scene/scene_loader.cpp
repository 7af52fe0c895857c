#include "platform/scene/scene_loader.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/field_checks.h"
#include "platform/core/json_file.h"
#include "platform/scene/field_json.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace hf {

namespace {

using nlohmann::json;

const std::set<std::string> kTopKeys = {"name", "templates", "materials", "objects"};
const std::set<std::string> kObjectKeys = {
    "id", "name", "tag", "active", "parent", "template", "transform", "components", "scripts"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
// An object's keys that a template may not give: each object has its own id, and templates do not
// build on one another.
const std::set<std::string> kNotInTemplates = {"id", "template"};
// Ten turns either way: more is a mistake, and a float loses whole degrees past about 1e7.
constexpr float kMaxRotation = 3600.0f;
constexpr float kMinScale = 1e-4f;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A component entry's "type", or "" when it has none or a wrong one (which createComponents
// reports); json::value would throw on a type that is not a string.
std::string typeOf(const json& entry) {
    const auto type = entry.find("type");
    return type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
}

class Loader final : public RefResolver {
public:
    Loader(Engine& engine, std::string file, std::vector<std::string>& errors)
        : engine_(engine), file_(std::move(file)), errors_(errors) {}

    std::unique_ptr<Scene> run(const json& doc);
    GameObject* findObject(std::string_view id) const override {
        return scene_ ? scene_->find(id) : nullptr;
    }
    Engine* engine() const override { return &engine_; }
    Material* findMaterial(std::string_view name) const override {
        return scene_ ? scene_->findMaterial(name) : nullptr;
    }

private:
    struct PendingComponent {
        Component* component;
        json fields;
        std::string path;
        // Of a template: the objects made from it give what it leaves out (references, the
        // components a script needs).
        bool partial;
    };

    void error(const std::string& path, const std::string& why) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + why);
    }
    // Errors from fieldFromJson come as "path: reason".
    void addErrors(std::vector<std::string>& raw) {
        for (auto& e : raw) errors_.push_back(file_ + ": " + e);
        raw.clear();
    }
    json applyTemplate(const json& object, const std::string& path);
    void createMaterials(const json& materials);
    void createObject(const json& object, const std::string& path);
    void checkTemplates();
    // Everything of an object but its id, from the raw keys (a template's are partial).
    void fillObject(GameObject& object, const json& raw, const std::string& path, bool partial);
    std::string
    stringKey(const json& raw, const char* key, const std::string& path, std::string fallback);
    void createComponents(
        GameObject& object, const json& list, const std::string& path, bool scripts, bool partial);
    bool readVec3(const json& v, const std::string& path, Vec3& out);
    void applyTransform(GameObject& object, const json& transform, const std::string& path);
    void setFields(const PendingComponent& pending);
    void checkWholeScene();
    void linkParents();

    Engine& engine_;
    std::string file_;
    std::vector<std::string>& errors_;
    std::unique_ptr<Scene> scene_;
    // Holds one object per template while the templates are checked; it never plays.
    std::unique_ptr<Scene> templateScene_;
    json templates_ = json::object();
    std::vector<PendingComponent> pending_;
    std::vector<std::pair<GameObject*, std::pair<std::string, std::string>>> parents_;
};

std::unique_ptr<Scene> Loader::run(const json& doc) {
    if (!doc.is_object()) {
        error("", "a scene file must hold a JSON object");
        return nullptr;
    }
    for (const auto& [key, value] : doc.items())
        if (!kTopKeys.count(key)) error("/" + key, "unknown key " + inQuotes(key));
    if (!doc.contains("name") || !doc["name"].is_string() ||
        doc["name"].get<std::string>().empty()) {
        error("/name", "the scene needs a name (a non-empty string)");
        return nullptr;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error("/objects", "the scene needs an array of objects");
        return nullptr;
    }
    if (doc.contains("templates")) {
        if (!doc["templates"].is_object())
            error("/templates", "templates must be an object");
        else
            templates_ = doc["templates"];
    }

    scene_ = std::make_unique<Scene>(engine_, doc["name"].get<std::string>());
    if (doc.contains("materials")) createMaterials(doc["materials"]);
    std::set<std::string> ids;
    const json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string path = "/objects/" + std::to_string(i);
        const json& raw = objects[i];
        if (!raw.is_object()) {
            error(path, "an object must be a JSON object");
            continue;
        }
        if (!raw.contains("id") || !raw["id"].is_string() || raw["id"].get<std::string>().empty()) {
            error(path + "/id", "every object needs an id (a non-empty string)");
            continue;
        }
        std::string id = raw["id"].get<std::string>();
        if (!ids.insert(id).second) {
            error(path + "/id", "duplicate id " + inQuotes(id));
            continue;
        }
        createObject(applyTemplate(raw, path), path);
    }
    checkTemplates();
    linkParents();
    for (const auto& pending : pending_) setFields(pending);
    if (!errors_.empty()) return nullptr;
    checkWholeScene();
    if (!errors_.empty()) return nullptr;
    for (const auto& object : scene_->objects())
        for (const auto& component : object->components()) component->onLoaded();
    engine_.installSystems(*scene_);
    return std::move(scene_);
}

// "materials": {"water": {"color": [0.2, 0.3, 0.4, 1], "mainTexture": "water"}, ...}
void Loader::createMaterials(const json& materials) {
    if (!materials.is_object()) {
        error("/materials", "materials must be an object of materials by name");
        return;
    }
    std::vector<std::string> raw;
    for (const auto& [name, settings] : materials.items()) {
        const std::string path = "/materials/" + name;
        if (!settings.is_object()) {
            error(path, "a material must be an object of its settings");
            continue;
        }
        Material& material = scene_->createMaterial(name);
        std::vector<FieldInfo> fields;
        material.reflectFields(fields);
        for (const auto& [key, value] : settings.items()) {
            const std::string& name = key;
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const FieldInfo& f) { return f.name == name; });
            if (it == fields.end()) {
                error(path + "/" + key, "unknown material setting " + inQuotes(key));
                continue;
            }
            fieldFromJson(*it, value, *this, path + "/" + key, raw);
            addErrors(raw);
        }
    }
}

json Loader::applyTemplate(const json& object, const std::string& path) {
    if (!object.contains("template")) return object;
    const json& name = object["template"];
    if (!name.is_string() || !templates_.contains(name.get<std::string>())) {
        error(path + "/template", "unknown template " + shortDump(name));
        return object;
    }
    json merged = templates_[name.get<std::string>()];
    if (!merged.is_object()) return object; // checkTemplates says why

    for (const auto& [key, value] : object.items()) {
        if (key == "template") continue;
        if ((key == "components" || key == "scripts") && merged.contains(key) &&
            merged[key].is_array() && value.is_array()) {
            json& base = merged[key];
            std::vector<bool> used(base.size(), false);
            for (const auto& entry : value) {
                bool mergedInto = false;
                for (std::size_t i = 0; i < base.size() && entry.is_object(); ++i) {
                    if (used[i] || !base[i].is_object() || typeOf(base[i]) != typeOf(entry))
                        continue;
                    for (const auto& [k, v] : entry.items()) base[i][k] = v;
                    used[i] = mergedInto = true;
                    break;
                }
                if (!mergedInto) base.push_back(entry);
            }
        } else {
            merged[key] = value;
        }
    }
    return merged;
}

std::string
Loader::stringKey(const json& raw, const char* key, const std::string& path, std::string fallback) {
    if (!raw.contains(key)) return fallback;
    if (!raw[key].is_string()) {
        error(path + "/" + key, std::string(key) + " must be a string");
        return fallback;
    }
    return raw[key].get<std::string>();
}

void Loader::createObject(const json& raw, const std::string& path) {
    std::string id = raw["id"].get<std::string>();
    fillObject(scene_->createObject(id, id), raw, path, false);
}

// Every template is checked as an object of its own, used or not: a mistake in one that no
// object uses yet would otherwise wait for the first object that does.
void Loader::checkTemplates() {
    for (const auto& [name, raw] : templates_.items()) {
        const std::string path = "/templates/" + jsonPointerToken(name);
        if (!raw.is_object()) {
            error(path, "a template must be an object");
            continue;
        }
        if (!templateScene_) templateScene_ = std::make_unique<Scene>(engine_, "templates");
        fillObject(templateScene_->createObject({}), raw, path, true);
    }
}

void Loader::fillObject(GameObject& object,
                        const json& raw,
                        const std::string& path,
                        bool partial) {
    for (const auto& [key, value] : raw.items()) {
        if (!kObjectKeys.count(key))
            error(path + "/" + key, "unknown key " + inQuotes(key));
        else if (partial && kNotInTemplates.count(key))
            error(path + "/" + key, key == "id" ? "a template gives no id: each object has its own"
                                                : "a template cannot be made from another one");
    }
    object.setName(stringKey(raw, "name", path, object.id()));
    object.setTag(stringKey(raw, "tag", path, ""));
    if (raw.contains("active")) {
        if (raw["active"].is_boolean())
            object.setActive(raw["active"].get<bool>());
        else
            error(path + "/active", "active must be true or false");
    }
    if (raw.contains("parent") && !raw["parent"].is_null()) {
        const std::string parent = stringKey(raw, "parent", path, "");
        if (!partial)
            parents_.push_back({&object, {parent, path + "/parent"}});
        else if (raw["parent"].is_string() && !scene_->find(parent))
            error(path + "/parent", "reference to a missing object " + inQuotes(parent));
    }
    if (raw.contains("transform")) applyTransform(object, raw["transform"], path + "/transform");
    if (raw.contains("components"))
        createComponents(object, raw["components"], path + "/components", false, partial);
    if (raw.contains("scripts"))
        createComponents(object, raw["scripts"], path + "/scripts", true, partial);
}

void Loader::createComponents(
    GameObject& object, const json& list, const std::string& path, bool scripts, bool partial) {
    if (!list.is_array()) {
        error(path, "must be an array");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string itemPath = path + "/" + std::to_string(i);
        const json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error(itemPath, "needs a \"type\" naming its class");
            continue;
        }
        std::string type = entry["type"].get<std::string>();
        std::unique_ptr<Component> component = engine_.registry().create(type);
        if (!component) {
            error(itemPath + "/type", "unknown class " + inQuotes(type));
            continue;
        }
        bool isScript = dynamic_cast<Behaviour*>(component.get()) != nullptr;
        if (isScript != scripts) {
            error(itemPath + "/type",
                  inQuotes(type) + (isScript ? " is a script: list it under \"scripts\""
                                             : " is a component: list it under \"components\""));
            continue;
        }
        Component& added = object.addComponent(std::move(component), type);
        pending_.push_back({&added, entry, itemPath, partial});
    }
}

bool Loader::readVec3(const json& v, const std::string& path, Vec3& out) {
    FieldInfo field{"", &out};
    std::vector<std::string> raw;
    if (fieldFromJson(field, v, *this, path, raw)) return true;
    addErrors(raw);
    return false;
}

void Loader::applyTransform(GameObject& object, const json& transform, const std::string& path) {
    if (!transform.is_object()) {
        error(path, "a transform must be an object");
        return;
    }
    for (const auto& [key, value] : transform.items())
        if (!kTransformKeys.count(key)) error(path + "/" + key, "unknown key " + inQuotes(key));
    Vec3 v;
    Transform& t = object.transform();
    std::vector<FieldProblem> problems;
    if (transform.contains("position") && readVec3(transform["position"], path + "/position", v)) {
        checkRange(problems, "position", v, -kMaxWorldExtent, kMaxWorldExtent);
        t.setLocalPosition(v);
    }
    if (transform.contains("rotation") && readVec3(transform["rotation"], path + "/rotation", v)) {
        checkRange(problems, "rotation", v, -kMaxRotation, kMaxRotation);
        t.setLocalEulerAngles(v);
    }
    if (transform.contains("scale") && readVec3(transform["scale"], path + "/scale", v)) {
        // Mirroring is allowed; a flat or vanishing scale leaves nothing to invert.
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(v[i]) >= kMinScale && std::abs(v[i]) <= kMaxWorldExtent))
                problems.push_back({"scale/" + std::to_string(i),
                                    "expected a scale from " + fieldNumberText(kMinScale) + " to " +
                                        fieldNumberText(kMaxWorldExtent) + " either way, got " +
                                        fieldNumberText(v[i])});
        t.setLocalScale(v);
    }
    for (const auto& problem : problems) error(path + "/" + problem.field, problem.reason);
}

void Loader::linkParents() {
    for (auto& [object, link] : parents_) {
        const auto& [parentId, path] = link;
        GameObject* parent = scene_->find(parentId);
        if (!parent) {
            error(path, "reference to a missing object " + inQuotes(parentId));
            continue;
        }
        for (Transform* p = &parent->transform(); p; p = p->parent())
            if (p == &object->transform()) {
                error(path, "parent " + inQuotes(parentId) + " would make a cycle");
                parent = nullptr;
                break;
            }
        // Transforms in scene files are local to the parent.
        if (parent) object->transform().setParent(&parent->transform(), false);
    }
}

void Loader::checkWholeScene() {
    std::vector<FieldProblem> problems;
    for (const auto& pending : pending_) {
        // A template's object never plays, so it is no part of the scene.
        if (pending.partial) continue;
        problems.clear();
        pending.component->checkInScene(problems);
        for (const auto& problem : problems)
            error(problem.field.empty() ? pending.path : pending.path + "/" + problem.field,
                  problem.reason);
    }
}

void Loader::setFields(const PendingComponent& pending) {
    std::vector<FieldInfo> fields = pending.component->fields();
    std::map<std::string_view, const FieldInfo*> byName;
    for (const auto& f : fields) byName[f.name] = &f;
    std::set<std::string_view> seen;
    std::vector<std::string> raw;
    const std::size_t errorsBefore = errors_.size();
    for (const auto& [key, value] : pending.fields.items()) {
        if (key == "type") continue;
        std::string path = pending.path + "/" + key;
        if (key == "enabled") {
            if (value.is_boolean())
                pending.component->setEnabled(value.get<bool>());
            else
                error(path, "wrong type: expected true or false, got " + shortDump(value));
            continue;
        }
        auto it = byName.find(key);
        if (it == byName.end()) {
            error(path, "unknown field " + inQuotes(key) + " of " +
                            inQuotes(pending.component->className()));
            continue;
        }
        if (it->second->readOnly) {
            error(path, "field " + inQuotes(key) + " of " +
                            inQuotes(pending.component->className()) +
                            " is not set by scene files");
            continue;
        }
        seen.insert(it->first);
        if (value.is_null() && std::holds_alternative<RefBase*>(it->second->ptr) &&
            !it->second->optional) {
            error(path, "reference field " + inQuotes(key) + " of " +
                            inQuotes(pending.component->className()) + " must be set, not null");
            continue;
        }
        if (fieldFromJson(*it->second, value, *this, path, raw))
            checkFieldRange(*it->second, path, raw);
        addErrors(raw);
    }
    std::vector<FieldProblem> problems;
    // A field the file could not give leaves a value the file never meant: nothing to check.
    if (errors_.size() == errorsBefore) pending.component->checkFields(problems);
    for (const auto& problem : problems)
        error(problem.field.empty() ? pending.path : pending.path + "/" + problem.field,
              problem.reason);
    if (pending.partial) return;
    problems.clear();
    pending.component->bindNeeds(problems);
    for (const auto& problem : problems) error(pending.path, problem.reason);
    for (const auto& f : fields) {
        if (f.readOnly || f.optional || seen.count(f.name)) continue;
        if (std::holds_alternative<RefBase*>(f.ptr))
            error(pending.path, "reference field " + inQuotes(std::string(f.name)) + " of " +
                                    inQuotes(pending.component->className()) + " is left unset");
    }
}

} // namespace

std::unique_ptr<Scene> loadScene(Engine& engine,
                                 const nlohmann::json& document,
                                 const std::string& file,
                                 std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    std::vector<std::string> own;
    std::unique_ptr<Scene> scene;
    try {
        Loader loader(engine, file, own);
        scene = loader.run(document);
    } catch (const nlohmann::json::exception& e) {
        // Every read above checks its type first; this only keeps a slip from ending the game.
        own.push_back(file + ": /: cannot be read: " + e.what());
        scene.reset();
    }
    errors.insert(errors.end(), own.begin(), own.end());
    if (errors.size() != before) return nullptr;
    return scene;
}

} // namespace hf

namespace hf {

std::unique_ptr<Scene> loadSceneFromText(Engine& engine,
                                         std::string_view text,
                                         const std::string& file,
                                         std::vector<std::string>& errors) {
    const std::optional<nlohmann::json> document = parseJsonText(text, file, errors);
    if (!document) return nullptr;
    return loadScene(engine, *document, file, errors);
}

} // namespace hf
