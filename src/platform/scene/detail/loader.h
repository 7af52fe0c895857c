// The scene loader's working state, shared by the file that builds objects (scene_loader.cpp) and
// the one that places pieces among them (piece_placing.cpp).
#pragma once

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hf::detail {

using nlohmann::json;

// The keys of a piece file.
inline const std::set<std::string> kPieceKeys = {"piece", "templates", "materials", "objects"};
// Pieces nested deeper are a mistake (a door in a house in a farm is three).
inline constexpr std::size_t kMaxPieceDepth = 8;
// Far past any level; it keeps pieces that place one another many times over from building
// without end.
inline constexpr std::size_t kMaxComposedObjects = 20000;

inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Where one file's objects go: the text errors begin with ("level.json", or inside a piece
// "level.json: /objects/12 (piece \"door\", door.json)"), the instance their ids and references
// are scoped by ("" in the scene, "farm/house" nested), and the pieces placed around them.
struct Place {
    std::string label;
    std::string scope;
    std::vector<std::string> pieces;
    bool scenery = false; // placed as scenery: see sceneryOf
};

// A piece as scenery, to be looked at and not played: its objects without their scripts, and
// without what hangs under objects outside it (its prompts on the scene's interface). Pieces it
// places are scenery too.
json sceneryOf(const json& piece);

// What an instance's "set" gives one object of its piece: its value written at `path`, its
// references looked up in `scope` (where "set" was written).
struct Override {
    std::string key;
    json value;
    std::string path;
    std::string scope;
};

// An instance's "set", as the piece's objects are made.
struct SetOf {
    const json* set = nullptr; // {localId: {type: {field: value}}}, or null for none
    std::string path;          // of "set" itself, label and all
    std::string scope;         // where it was written
    std::string piece;

    // What it sets in the piece's object of that local id, or null for nothing.
    const json* overridesOf(const std::string& localId) const {
        if (!set || !set->contains(localId)) return nullptr;
        const json& found = (*set)[localId];
        return found.is_object() ? &found : nullptr;
    }
};

class Loader {
public:
    Loader(Engine& engine, std::string file, std::vector<std::string>& errors, PieceSource* pieces)
        : engine_(engine), file_(std::move(file)), errors_(errors), pieces_(pieces) {}

    // A scene file; with `piece`, a piece file on its own (its outer references left open).
    std::unique_ptr<Scene> run(const json& doc, bool piece);

    // An id as written in `scope`: in the piece first, then each enclosing one, then the scene.
    GameObject* resolve(const std::string& scope, std::string_view id) const;
    Engine& engine() const { return engine_; }
    Material* findMaterial(std::string_view name) const;

private:
    struct PendingComponent {
        Component* component;
        json fields;
        std::string path;
        std::string scope;
        // Of a template: the objects made from it give what it leaves out (references, the
        // components a script needs).
        bool partial;
        std::vector<Override> overrides;
    };
    struct PendingParent {
        GameObject* object;
        GameObject* instance; // a piece's top-level object goes under its instance
        std::string id;
        std::string path;
        std::string scope;
    };
    struct TemplateCheck {
        const json* templates;
        std::string label;
        std::string scope;
    };

    void error(const std::string& path, const std::string& why) {
        errors_.push_back(path + ": " + why);
    }
    // Errors from fieldFromJson come as "path: reason", the path with its label already.
    void addErrors(std::vector<std::string>& raw) {
        errors_.insert(errors_.end(), raw.begin(), raw.end());
        raw.clear();
    }

    // One file's materials, templates and objects into the scene; `instance` is the object that
    // places them (null for the scene's own).
    void addFile(const json& doc,
                 const std::string& file,
                 const Place& place,
                 GameObject* instance,
                 const SetOf& set);
    void addObjects(const json& objects,
                    const json& templates,
                    const Place& place,
                    GameObject* instance,
                    const SetOf& set);
    json applyTemplate(const json& object, const json& templates, const std::string& path);
    void createMaterials(const json& materials, const std::string& label);
    GameObject& createObject(const json& raw,
                             const std::string& id,
                             const std::string& localId,
                             const std::string& path,
                             const std::string& scope);
    void checkTemplates();
    // Everything of an object but its id, from the raw keys (a template's are partial).
    void fillObject(GameObject& object,
                    const json& raw,
                    const std::string& path,
                    const std::string& scope,
                    bool partial);
    void setBasic(GameObject& object,
                  const std::string& key,
                  const json& value,
                  const std::string& path);
    void createComponents(GameObject& object,
                          const json& list,
                          const std::string& path,
                          const std::string& scope,
                          bool scripts,
                          bool partial);
    bool readVec3(const json& v, const std::string& path, Vec3& out);
    void applyTransform(GameObject& object, const json& transform, const std::string& path);
    void setFields(PendingComponent& pending);
    void checkWholeScene();
    void linkParents();

    // Pieces (piece_placing.cpp).
    void placePiece(const json& raw,
                    const std::string& path,
                    const std::string& id,
                    const std::string& localId,
                    const Place& place,
                    const SetOf& outer);
    bool checkSet(const json& set, const json& pieceObjects, const SetOf& where);
    json scenerySet(const json& set, const json& kept);
    void applyOverrides(GameObject& object,
                        const std::string& localId,
                        const json& overrides,
                        const SetOf& set,
                        std::size_t firstPending,
                        bool isInstance);

    Engine& engine_;
    std::string file_;
    std::vector<std::string>& errors_;
    PieceSource* pieces_;
    std::unique_ptr<Scene> scene_;
    // Holds one object per template while the templates are checked; it never plays.
    std::unique_ptr<Scene> templateScene_;
    std::vector<TemplateCheck> templateChecks_;
    std::set<std::string> templateFilesChecked_;
    // Each material's definition and where it was first given, so another file's can be compared.
    std::map<std::string, std::pair<json, std::string>, std::less<>> materials_;
    std::vector<PendingComponent> pending_;
    std::vector<PendingParent> parents_;
    // Scenery copies of pieces, kept while the templates they hold wait to be checked.
    std::vector<std::unique_ptr<json>> sceneryDocs_;
    std::size_t objectCount_ = 0;
    std::size_t pieceBytes_ = 0; // of every piece placed, once per placing
    bool tooMany_ = false;
    // A piece on its own: a reference it cannot find may name the scene's objects, left open.
    bool openReferences_ = false;
    mutable bool missedOpen_ = false;

    friend class ScopedRefs;
};

// The references of one file's objects, looked up in their scope.
class ScopedRefs final : public RefResolver {
public:
    ScopedRefs(const Loader& loader, const std::string& scope) : loader_(loader), scope_(scope) {}
    GameObject* findObject(std::string_view id) const override {
        return loader_.resolve(scope_, id);
    }
    Engine* engine() const override { return &loader_.engine(); }
    Material* findMaterial(std::string_view name) const override {
        return loader_.findMaterial(name);
    }

private:
    const Loader& loader_;
    const std::string& scope_;
};

} // namespace hf::detail
