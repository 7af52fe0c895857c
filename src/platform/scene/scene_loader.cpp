/*
 * Turns a parsed scene or piece document into a Scene, gathering errors with their JSON paths so
 * that one run reports as many as it can. The work goes in passes: materials and objects are
 * created first, with component entries and parent links queued on the way, then templates are
 * checked, parents linked and component fields set. This order lets a reference name an object
 * that stands later in the file. A scene with an error is never handed out. A piece goes through
 * the same passes to be checked on its own, with references that lead outside it left open.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/field_checks.h"
#include "platform/core/json_file.h"
#include "platform/scene/detail/loader.h"
#include "platform/scene/field_json.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace hf {

namespace detail {

namespace {

const std::set<std::string> kSceneKeys = {"name", "templates", "materials", "objects"};
// "piece" is not among these: addObjects hands an entry with that key to placePiece, and a
// template that gives it is reported for an unknown key.
const std::set<std::string> kObjectKeys = {
    "id", "name", "tag", "active", "parent", "template", "transform", "components", "scripts"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
// An object's keys that a template may not give: each object has its own id, and templates do not
// build on one another.
const std::set<std::string> kNotInTemplates = {"id", "template"};
// Ten turns either way: more is a mistake, and a float loses whole degrees past about 1e7.
constexpr float kMaxRotation = 3600.0f;
// The smallest size of a scale on any axis, whatever its sign: 0.001 and -0.001 pass, 0.00001 and
// 0 do not.
constexpr float kMinScale = 1e-4f;

// A component entry's "type", or "" when it has none or a wrong one (which createComponents
// reports); json::value would throw on a type that is not a string.
std::string typeOf(const json& entry) {
    const auto type = entry.find("type");
    return type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
}

// A missing key, a value of another type and an empty string all give "", so a caller covers the
// three with one test and one message.
std::string nonEmptyString(const json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Returns at once only where there is nothing to build from: no object, no name or no array of
// objects. An unknown key is recorded and the work goes on. For a piece the result is null even
// when it is good, so its caller has to go by the errors.
std::unique_ptr<Scene> Loader::run(const json& doc, bool piece) {
    const std::string noun = piece ? "piece" : "scene";
    if (!doc.is_object()) {
        error(file_ + ": /", "a " + noun + " file must hold a JSON object");
        return nullptr;
    }
    for (const auto& [key, value] : doc.items())
        if (!(piece ? kPieceKeys : kSceneKeys).count(key))
            error(file_ + ": /" + key, "unknown key " + inQuotes(key));
    const char* nameKey = piece ? "piece" : "name";
    const std::string name = nonEmptyString(doc, nameKey);
    if (name.empty()) {
        error(file_ + ": /" + nameKey, "the " + noun + " needs a name (a non-empty string)");
        return nullptr;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error(file_ + ": /objects", "the " + noun + " needs an array of objects");
        return nullptr;
    }

    scene_ = std::make_unique<Scene>(engine_, name);
    openReferences_ = piece;
    Place place{file_, "", {}};
    if (piece) place.pieces.push_back(name);
    addFile(doc, file_, place, nullptr, SetOf{});
    // Runs after addFile, so a template's references can be looked up among finished objects, and
    // before the loop over pending_, because it queues the templates' own component entries there.
    checkTemplates();
    linkParents();
    for (auto& pending : pending_) setFields(pending);
    // checkWholeScene is reached only by a scene whose objects, parents and fields gave no error.
    if (!errors_.empty()) return nullptr;
    checkWholeScene();
    // A piece stops here, so its components get no onLoaded call and no systems are installed for
    // it.
    if (!errors_.empty() || piece) return nullptr;
    for (const auto& object : scene_->objects())
        for (const auto& component : object->components()) component->onLoaded();
    // Only ownership moves on return, not the Scene itself, so references taken to it by now stay
    // good.
    engine_.installSystems(*scene_);
    return std::move(scene_);
}

// Adds one file's materials and objects to the scene: the root document from run, with an empty
// scope and no instance, or a piece under the scope of its place. templateChecks_ keeps pointers
// into doc, so doc must stay alive until checkTemplates has run.
void Loader::addFile(const json& doc,
                     const std::string& file,
                     const Place& place,
                     GameObject* instance,
                     const SetOf& set) {
    // Stands in when the file gives no usable templates, so applyTemplate needs no null check. Its
    // address also tells the test below that there is nothing to check, and being static it
    // outlives the call.
    static const json kNone = json::object();
    const json* templates = &kNone;
    if (doc.contains("templates")) {
        if (!doc["templates"].is_object())
            error(place.label + ": /templates", "templates must be an object");
        else
            templates = &doc["templates"];
    }
    // A piece placed many times has its templates checked once, in the first place it stands.
    if (templates != &kNone && templateFilesChecked_.insert(file).second)
        templateChecks_.push_back({templates, place.label, place.scope});
    if (doc.contains("materials")) createMaterials(doc["materials"], place.label);
    // Indexing a const json by a key it lacks is undefined, so "objects" must be known to be there
    // before addFile is called. run makes sure of it for the root document.
    addObjects(doc["objects"], *templates, place, instance, set);
}

// An entry that is no object, or has no usable id, is reported and skipped, and the ones after it
// are still built. Going over the object limit is different: tooMany_ is a member, so it ends this
// loop and any other addObjects loop still under way. A top-level object whose parent is missing
// or null is linked to instance, if there is one.
void Loader::addObjects(const json& objects,
                        const json& templates,
                        const Place& place,
                        GameObject* instance,
                        const SetOf& set) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < objects.size() && !tooMany_; ++i) {
        const std::string path = place.label + ": /objects/" + std::to_string(i);
        const json& raw = objects[i];
        if (!raw.is_object()) {
            error(path, "an object must be a JSON object");
            continue;
        }
        const std::string localId = nonEmptyString(raw, "id");
        if (localId.empty()) {
            error(path + "/id", "every object needs an id (a non-empty string)");
            continue;
        }
        if (localId.find('/') != std::string::npos) {
            error(path + "/id", "an id holds no \"/\": it joins an instance's id to its piece's");
            continue;
        }
        if (!ids.insert(localId).second) {
            error(path + "/id", "duplicate id " + inQuotes(localId));
            continue;
        }
        // objectCount_ runs on through all files, and an entry that places a piece counts as one
        // too. The test comes before anything is created, so the first entry past the limit is not
        // built.
        if (++objectCount_ > kMaxComposedObjects) {
            error(path, "the scene would hold more than " + std::to_string(kMaxComposedObjects) +
                            " objects");
            tooMany_ = true;
            return;
        }
        // Ids need to be unique only within their own file, because the scope goes in front:
        // "wheel" under scope "cart1" becomes "cart1/wheel", and under "cart2" it becomes
        // "cart2/wheel".
        const std::string id = place.scope.empty() ? localId : place.scope + "/" + localId;
        GameObject* made = nullptr;
        if (raw.contains("piece")) {
            placePiece(raw, path, id, localId, place, set);
            // Null if no object with this id came of placing the piece, in which case the parent
            // link below is left out.
            made = scene_->find(id);
        } else {
            // Must be taken before createObject, which queues this object's components: the
            // entries of pending_ from this index on are then its own, and applyOverrides is told
            // where they start.
            const std::size_t firstPending = pending_.size();
            made =
                &createObject(applyTemplate(raw, templates, path), id, localId, path, place.scope);
            if (const json* overrides = set.overridesOf(localId))
                applyOverrides(*made, localId, *overrides, set, firstPending, false);
        }
        // The piece's own top-level objects hang under the instance that places them.
        if (made && instance && (!raw.contains("parent") || raw["parent"].is_null()))
            parents_.push_back({made, instance, {}, {}, {}});
    }
}

// "materials": {"water": {"color": [0.2, 0.3, 0.4, 1], "mainTexture": "water"}, ...}
void Loader::createMaterials(const json& materials, const std::string& label) {
    if (!materials.is_object()) {
        error(label + ": /materials", "materials must be an object of materials by name");
        return;
    }
    std::vector<std::string> raw;
    const std::string sceneScope;
    const ScopedRefs refs(*this, sceneScope);
    for (const auto& [name, settings] : materials.items()) {
        const std::string path = label + ": /materials/" + jsonPointerToken(name);
        // Two definitions of one name are accepted if their JSON is equal, and the material made
        // for the first serves both. If they differ, the path kept with the first lets the error
        // name both places.
        if (auto known = materials_.find(name); known != materials_.end()) {
            // Pieces share the scene's materials: one name is one material.
            if (known->second.first != settings)
                error(path, "material " + inQuotes(name) + " is also defined, differently, at " +
                                known->second.second);
            continue;
        }
        // Recorded before the settings are looked at, so a faulty material repeated word for word
        // by another file is reported once and not for each copy.
        materials_.emplace(name, std::make_pair(settings, path));
        if (!settings.is_object()) {
            error(path, "a material must be an object of its settings");
            continue;
        }
        Material& material = scene_->createMaterial(name);
        std::vector<FieldInfo> fields;
        // The fields describe this very material, so fieldFromJson below writes each setting
        // straight into it. They also serve as the list of settings allowed.
        material.reflectFields(fields);
        for (const auto& [key, value] : settings.items()) {
            const std::string& setting = key; // a lambda cannot capture a structured binding
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const FieldInfo& f) { return f.name == setting; });
            if (it == fields.end()) {
                error(path + "/" + key, "unknown material setting " + inQuotes(key));
                continue;
            }
            fieldFromJson(*it, value, refs, path + "/" + key, raw);
            addErrors(raw);
        }
    }
}

// Lays an object's keys over a copy of its template. Outside components and scripts a key replaces
// the template's value whole: if the template's transform gives position and scale and the
// object's gives only position, the scale from the template is gone.
json Loader::applyTemplate(const json& object, const json& templates, const std::string& path) {
    if (!object.contains("template")) return object;
    const json& name = object["template"];
    // The object goes on without its template, so mistakes in its own keys are still found in the
    // same run.
    if (!name.is_string() || !templates.contains(name.get<std::string>())) {
        error(path + "/template", "unknown template " + shortDump(name));
        return object;
    }
    json merged = templates[name.get<std::string>()];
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
                    // Overrides key by key: {"type": "Light", "range": 5, "color": "red"} in the
                    // template with {"type": "Light", "range": 8} in the object gives range 8 and
                    // keeps the color. A nested value is replaced whole.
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

GameObject& Loader::createObject(const json& raw,
                                 const std::string& id,
                                 const std::string& localId,
                                 const std::string& path,
                                 const std::string& scope) {
    GameObject& object = scene_->createObject(id, localId);
    fillObject(object, raw, path, scope, false);
    return object;
}

// Every template is checked as an object of its own, used or not: a mistake in one that no
// object uses yet would otherwise wait for the first object that does.
void Loader::checkTemplates() {
    for (const auto& check : templateChecks_)
        for (const auto& [name, raw] : check.templates->items()) {
            const std::string path = check.label + ": /templates/" + jsonPointerToken(name);
            if (!raw.is_object()) {
                error(path, "a template must be an object");
                continue;
            }
            // Template objects get a scene of their own, so resolve never finds them and they are
            // not handed out with the real scene. It is kept in a member because pending_ points
            // to their components until run has set the fields.
            if (!templateScene_) templateScene_ = std::make_unique<Scene>(engine_, "templates");
            fillObject(templateScene_->createObject({}), raw, path, check.scope, true);
        }
}

// Serves real objects and templates alike. With partial set, the object is a template: it may not
// give an id or a template, and its parent is looked up but never linked.
void Loader::fillObject(GameObject& object,
                        const json& raw,
                        const std::string& path,
                        const std::string& scope,
                        bool partial) {
    for (const auto& [key, value] : raw.items()) {
        if (!kObjectKeys.count(key))
            error(path + "/" + key, "unknown key " + inQuotes(key));
        else if (partial && kNotInTemplates.count(key))
            error(path + "/" + key, key == "id" ? "a template gives no id: each object has its own"
                                                : "a template cannot be made from another one");
    }
    for (const char* key : {"name", "tag", "active"})
        if (raw.contains(key)) setBasic(object, key, raw[key], path + "/" + key);
    if (raw.contains("parent") && !raw["parent"].is_null()) {
        const std::string parentPath = path + "/parent";
        if (!raw["parent"].is_string()) {
            error(parentPath, "parent must be a string");
        } else {
            const std::string parent = raw["parent"].get<std::string>();
            // A real object's link waits in parents_, as its parent may not have been created yet.
            // A template's parent can be looked up at once, because run calls checkTemplates after
            // all objects are made.
            if (!partial)
                parents_.push_back({&object, nullptr, parent, parentPath, scope});
            else if (!resolve(scope, parent) && !openReferences_)
                error(parentPath, "reference to a missing object " + inQuotes(parent));
        }
    }
    if (raw.contains("transform")) applyTransform(object, raw["transform"], path + "/transform");
    if (raw.contains("components"))
        createComponents(object, raw["components"], path + "/components", scope, false, partial);
    if (raw.contains("scripts"))
        createComponents(object, raw["scripts"], path + "/scripts", scope, true, partial);
}

// Any key other than "active" and "name" ends up as the tag, so a caller may pass only the three
// that fillObject lists.
void Loader::setBasic(GameObject& object,
                      const std::string& key,
                      const json& value,
                      const std::string& path) {
    if (key == "active") {
        if (value.is_boolean())
            object.setActive(value.get<bool>());
        else
            error(path, "active must be true or false");
    } else if (!value.is_string()) {
        error(path, key + " must be a string");
    } else if (key == "name") {
        object.setName(value.get<std::string>());
    } else {
        object.setTag(value.get<std::string>());
    }
}

// Creates the components but leaves their fields unset: each goes into pending_ with its JSON
// entry, and run sets the fields when all objects exist. An entry that fails is reported and
// skipped, so it does not hide mistakes in the next.
void Loader::createComponents(GameObject& object,
                              const json& list,
                              const std::string& path,
                              const std::string& scope,
                              bool scripts,
                              bool partial) {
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
        // Whether a class is a script shows only on an instance, so one is made first. If it is in
        // the wrong list, the unique_ptr destroys it before the object ever owns it.
        bool isScript = dynamic_cast<Behaviour*>(component.get()) != nullptr;
        if (isScript != scripts) {
            error(itemPath + "/type",
                  inQuotes(type) + (isScript ? " is a script: list it under \"scripts\""
                                             : " is a component: list it under \"components\""));
            continue;
        }
        // The object owns the component from here on, and pending_ keeps only its address, so the
        // component must not be removed or moved before run has set its fields.
        Component& added = object.addComponent(std::move(component), type);
        pending_.push_back({&added, entry, itemPath, scope, partial, {}});
    }
}

// Wraps out in a nameless FieldInfo, so a transform's vectors are read by the same code as
// material settings. On false the errors are already recorded, and applyTransform leaves that part
// of the transform as it was.
bool Loader::readVec3(const json& v, const std::string& path, Vec3& out) {
    FieldInfo field{"", &out};
    std::vector<std::string> raw;
    const std::string sceneScope;
    if (fieldFromJson(field, v, ScopedRefs(*this, sceneScope), path, raw)) return true;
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
    // A vector that is out of range is set all the same. Its problem becomes an error at the end
    // of this method, and any error keeps run from returning the scene.
    if (transform.contains("position") && readVec3(transform["position"], path + "/position", v)) {
        checkRange(problems, "position", v, -kMaxWorldExtent, kMaxWorldExtent);
        t.setLocalPosition(v);
    }
    if (transform.contains("rotation") && readVec3(transform["rotation"], path + "/rotation", v)) {
        checkRange(problems, "rotation", v, -kMaxRotation, kMaxRotation);
        t.setLocalEulerAngles(v);
    }
    // The range test below is written as a negation so that a NaN, for which every comparison is
    // false, is refused too. A scale of [1, 0, 1] on the first object fails at index 1 and is
    // reported under /objects/0/transform/scale/1.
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

// A link holds either the instance to hang under or an id to look up from its scope. Links are
// made in the order they were queued, each tested against those made before it.
void Loader::linkParents() {
    for (const auto& link : parents_) {
        GameObject* parent = link.instance;
        if (!parent) {
            parent = resolve(link.scope, link.id);
            if (!parent) {
                // On its own a piece may hang an object under one of the scene's.
                if (!openReferences_)
                    error(link.path, "reference to a missing object " + inQuotes(link.id));
                continue;
            }
        }
        // Climbs from the new parent to the root looking for the object itself. With A already
        // under B, a link of B under A climbs from A to B, meets B and is refused. An object that
        // names itself as parent is caught on the first step.
        for (Transform* p = &parent->transform(); p; p = p->parent())
            if (p == &link.object->transform()) {
                error(link.path, "parent " + inQuotes(link.id) + " would make a cycle");
                parent = nullptr;
                break;
            }
        // Transforms in scene files are local to the parent.
        if (parent) link.object->transform().setParent(&parent->transform(), false);
    }
}

// Looks an id up from the innermost scope outwards, and the nearest match wins: "door" in scope
// "town/house" is tried as "town/house/door", then "town/door", then "door". An object in a piece
// can thus name its neighbours by their local ids and still reach those of the scene.
GameObject* Loader::resolve(const std::string& scope, std::string_view id) const {
    if (!scene_) return nullptr;
    std::string within = scope;
    for (;;) {
        GameObject* found =
            scene_->find(within.empty() ? std::string(id) : within + "/" + std::string(id));
        if (found) return found;
        if (within.empty()) break;
        const auto slash = within.rfind('/');
        within.resize(slash == std::string::npos ? 0 : slash);
    }
    // Null is returned either way. The flag only records that a piece checked on its own named
    // something it does not hold, and the caller decides whether that is an error.
    if (openReferences_) missedOpen_ = true;
    return nullptr;
}

// There is no walk through scopes as in resolve, because materials are created under their plain
// names, whichever file defines them.
Material* Loader::findMaterial(std::string_view name) const {
    Material* found = scene_ ? scene_->findMaterial(name) : nullptr;
    if (!found && openReferences_) missedOpen_ = true;
    return found;
}

} // namespace detail

namespace {

// The loader writes to a list of its own, because run takes any entry in its list as a failure.
// checkAll passes one list for many files, and with that list used directly, a good file after a
// bad one would fail as well.
std::unique_ptr<Scene> runLoader(Engine& engine,
                                 const nlohmann::json& document,
                                 const std::string& file,
                                 std::vector<std::string>& errors,
                                 PieceSource* pieces,
                                 bool piece) {
    std::size_t before = errors.size();
    std::vector<std::string> own;
    std::unique_ptr<Scene> scene;
    // Only JSON exceptions become errors. Anything else thrown goes on to the caller, and what own
    // had gathered is lost with it.
    try {
        detail::Loader loader(engine, file, own, pieces);
        scene = loader.run(document, piece);
    } catch (const nlohmann::json::exception& e) {
        // Every read above checks its type first; this only keeps a slip from ending the game.
        own.push_back(file + ": /: cannot be read: " + e.what());
        scene.reset();
    }
    errors.insert(errors.end(), own.begin(), own.end());
    if (errors.size() != before) return nullptr;
    return scene;
}

} // namespace

std::unique_ptr<Scene> loadScene(Engine& engine,
                                 const nlohmann::json& document,
                                 const std::string& file,
                                 std::vector<std::string>& errors,
                                 PieceSource* pieces) {
    return runLoader(engine, document, file, errors, pieces, false);
}

// run returns null for a good piece as well as a bad one, so the answer comes from the error
// count: a list that held 3 errors before and holds 3 after means the piece is good.
bool checkPiece(Engine& engine,
                const nlohmann::json& document,
                const std::string& file,
                std::vector<std::string>& errors,
                PieceSource* pieces) {
    const std::size_t before = errors.size();
    runLoader(engine, document, file, errors, pieces, true);
    return errors.size() == before;
}

// file serves as the label in error messages; the document itself comes from text.
std::unique_ptr<Scene> loadSceneFromText(Engine& engine,
                                         std::string_view text,
                                         const std::string& file,
                                         std::vector<std::string>& errors,
                                         PieceSource* pieces) {
    const std::optional<nlohmann::json> document = parseJsonText(text, file, errors);
    if (!document) return nullptr;
    return loadScene(engine, *document, file, errors, pieces);
}

} // namespace hf
