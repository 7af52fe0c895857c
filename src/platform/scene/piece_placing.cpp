// Placing a piece: the instance's own object, the piece's objects under it with their ids scoped
// by it, and what the instance's "set" overrides in them.
#include "platform/core/behaviour.h"
#include "platform/core/json_file.h"
#include "platform/scene/detail/loader.h"

#include <algorithm>
#include <map>
#include <set>

namespace hf::detail {

namespace {

const std::set<std::string> kInstanceKeys = {"id",   "piece", "parent", "transform", "set",
                                             "name", "tag",   "active", "scenery"};
// What an instance cannot carry: its piece gives its objects.
const std::set<std::string> kNotInInstances = {"template", "components", "scripts"};

// For the pieces "farm" and "house" and the last name "farm" this gives "farm" -> "house" ->
// "farm", each in quotes.
std::string chainText(const std::vector<std::string>& pieces, const std::string& last) {
    std::string out;
    for (const auto& p : pieces) out += inQuotes(p) + " -> ";
    return out + inQuotes(last);
}

} // namespace

// Creates the instance's own object before it looks at the piece, so each early return below
// leaves that object in the scene without the piece's objects, and the reason in the errors. For a
// piece within a piece, `place` already carries the names of the pieces around it.
void Loader::placePiece(const json& raw,
                        const std::string& path,
                        const std::string& id,
                        const std::string& localId,
                        const Place& place,
                        const SetOf& outer) {
    json plain = raw;
    for (const auto& [key, value] : raw.items()) {
        if (kNotInInstances.count(key))
            error(path + "/" + key, "an instance of a piece carries no " + inQuotes(key) +
                                        ": its piece gives its objects");
        else if (!kInstanceKeys.count(key))
            error(path + "/" + key, "unknown key " + inQuotes(key));
        // Leaves in `plain` just the keys an ordinary object has, for fillObject. They are erased
        // from the copy because `raw` is being iterated.
        if (!kInstanceKeys.count(key) || key == "piece" || key == "set" || key == "scenery")
            plain.erase(key);
    }
    // Scenery spreads inwards only: "scenery": false on an instance inside a scenery piece does
    // not undo it.
    bool scenery = place.scenery;
    if (raw.contains("scenery")) {
        if (raw["scenery"].is_boolean())
            scenery = scenery || raw["scenery"].get<bool>();
        else
            error(path + "/scenery", "scenery must be true or false");
    }
    GameObject& instance = scene_->createObject(id, localId);
    fillObject(instance, plain, path, place.scope, false);
    // What the enclosing instance sets on this one comes after fillObject, so it wins over the
    // instance's own keys. No components belong to an instance, so the search start is simply the
    // end of pending_.
    if (const json* overrides = outer.overridesOf(localId))
        applyOverrides(instance, localId, *overrides, outer, pending_.size(), true);

    // The caller must have made sure that "piece" is there: operator[] on a const json cannot add
    // a missing key.
    const json& spelled = raw["piece"];
    const std::string name = spelled.is_string() ? spelled.get<std::string>() : std::string();
    const std::string piecePath = path + "/piece";
    if (name.empty()) {
        error(piecePath, "a piece is named by a non-empty string, got " + shortDump(spelled));
        return;
    }
    // Only the enclosing pieces are searched, so the same piece may stand twice side by side but
    // not inside itself.
    if (std::find(place.pieces.begin(), place.pieces.end(), name) != place.pieces.end()) {
        error(piecePath,
              "piece " + inQuotes(name) + " would place itself: " + chainText(place.pieces, name));
        return;
    }
    // With a limit of 8, a piece with seven around it is still placed and one with eight around it
    // is refused.
    if (place.pieces.size() >= kMaxPieceDepth) {
        error(piecePath, "pieces nested deeper than " + std::to_string(kMaxPieceDepth) +
                             " levels: " + chainText(place.pieces, name));
        return;
    }
    std::string why = "no piece folder to find it in";
    const PieceFile* file = pieces_ ? pieces_->findPiece(name, why) : nullptr;
    if (!file) {
        error(piecePath, why);
        return;
    }
    // A small piece placed many times meets the objects' limit; a big one meets this.
    pieceBytes_ += file->bytes;
    // Counted at each placing, nested ones included: a 2 MB piece placed five times adds 10 MB.
    // The shift by 20 turns bytes into whole MB for the message.
    if (pieceBytes_ > kMaxJsonFileBytes) {
        error(piecePath, "the pieces placed come to more than " +
                             std::to_string(kMaxJsonFileBytes >> 20) +
                             " MB of piece files, the most one file may hold");
        tooMany_ = true;
        return;
    }
    const json* doc = &file->document;
    if (scenery) {
        // Each copy is held by pointer, so `doc` stays valid when nested placings make
        // sceneryDocs_ grow.
        sceneryDocs_.push_back(std::make_unique<json>(sceneryOf(*doc)));
        doc = sceneryDocs_.back().get();
    }
    // The instance's id becomes the scope of the piece's objects, and the label starts with the
    // instance's path, so errors inside nested pieces show the whole way in.
    Place inner{path + " (piece " + inQuotes(name) + ", " + file->file + ")", id, place.pieces,
                scenery};
    inner.pieces.push_back(name);
    // Its shape checked here too, so that a scene placing a broken piece says what is wrong.
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        error(inner.label + ": /objects", "the piece needs an array of objects");
        return;
    }
    for (const auto& [key, value] : doc->items())
        if (!kPieceKeys.count(key))
            error(inner.label + ": /" + key, "unknown key " + inQuotes(key));

    SetOf set{nullptr, path + "/set", place.scope, name};
    const json* given = raw.contains("set") ? &raw["set"] : nullptr;
    if (given && scenery) {
        // Filtered before checkSet, which compares with the reduced object list and would
        // otherwise report entries for objects that scenery leaves out.
        sceneryDocs_.push_back(std::make_unique<json>(scenerySet(*given, (*doc)["objects"])));
        given = sceneryDocs_.back().get();
    }
    // set.set stays null when checkSet refuses the whole value, and then nothing is overridden.
    if (given && checkSet(*given, (*doc)["objects"], set)) set.set = given;
    // A scenery copy is its own file for the templates' check: its templates hold no scripts.
    addFile(*doc, scenery ? file->file + " (scenery)" : file->file, inner, &instance, set);
}

// Works in two passes: parent links decide which ids stay, then the kept objects are copied
// without scripts. With "post" at the top, "lamp" under "post" and "hint" under an object of the
// scene, post and lamp stay and hint goes.
json sceneryOf(const json& piece) {
    if (!piece.is_object() || !piece.contains("objects") || !piece["objects"].is_array())
        return piece; // placePiece says what is wrong with it
    json out = piece;
    if (out.contains("templates") && out["templates"].is_object())
        for (auto& [name, raw] : out["templates"].items())
            if (raw.is_object()) raw.erase("scripts");
    // An object stays when its parent stays: its own, or none (under the instance). A cycle
    // stays, for the loader to refuse.
    const json& objects = piece["objects"];
    std::map<std::string, std::string> parentOf; // "" for none
    for (const auto& object : objects) {
        if (!object.is_object() || !object.contains("id") || !object["id"].is_string()) continue;
        const auto parent = object.find("parent");
        // emplace keeps the first of two objects with the same id, so both share the fate of the
        // first.
        parentOf.emplace(object["id"].get<std::string>(),
                         parent != object.end() && parent->is_string() ? parent->get<std::string>()
                                                                       : std::string());
    }
    // The verdict for each id already reached, so that a later climb can stop there.
    std::map<std::string, bool> kept;
    for (const auto& start : parentOf) {
        std::vector<std::string> chain;
        std::set<std::string> onChain;
        std::string at = start.first;
        bool keep = true;
        // Climbs from one id through its parents until a known verdict, an id outside the piece, a
        // cycle or an object without a parent ends it.
        while (true) {
            if (auto known = kept.find(at); known != kept.end()) {
                keep = known->second;
                break;
            }
            auto entry = parentOf.find(at);
            if (entry == parentOf.end()) { // outside the piece
                keep = false;
                break;
            }
            // Coming back to an id on this chain means a cycle; `keep` is still true, so its
            // objects stay.
            if (!onChain.insert(at).second) break;
            chain.push_back(at);
            if (entry->second.empty()) break;
            at = entry->second;
        }
        // Every id passed on the way hangs under the same end, so all get its verdict.
        for (const auto& id : chain) kept[id] = keep;
    }
    json& list = out["objects"];
    // Empties only the copy; the loop below reads the objects of the untouched `piece`.
    list = json::array();
    for (const auto& object : objects) {
        // Objects without a string id got no verdict above, so they are passed on, minus their
        // scripts.
        if (object.is_object() && object.contains("id") && object["id"].is_string() &&
            !kept[object["id"].get<std::string>()])
            continue;
        list.push_back(object);
        if (list.back().is_object()) list.back().erase("scripts");
    }
    return out;
}

// What a set gives a scenery copy: nothing for the objects and scripts it leaves out.
json Loader::scenerySet(const json& set, const json& kept) {
    if (!set.is_object()) return set; // checkSet says why
    std::set<std::string> ids;
    for (const auto& object : kept)
        if (object.is_object() && object.contains("id") && object["id"].is_string())
            ids.insert(object["id"].get<std::string>());
    json out = json::object();
    for (const auto& [localId, overrides] : set.items()) {
        if (!ids.count(localId)) continue;
        // `entry` refers to the copy, so keys can be erased from it while the loop runs over the
        // original.
        json& entry = out[localId] = overrides;
        if (!overrides.is_object()) continue;
        // A key counts as a script when the registry can create something by that name and it is a
        // Behaviour. The object made is only a probe and is dropped at once; other keys stay.
        for (const auto& [key, value] : overrides.items())
            if (auto made = engine_.registry().create(key);
                made && dynamic_cast<Behaviour*>(made.get()))
                entry.erase(key);
    }
    return out;
}

// The set's object ids are the piece's; each names what to set in an object.
bool Loader::checkSet(const json& set, const json& pieceObjects, const SetOf& where) {
    if (!set.is_object()) {
        error(where.path, "set must be an object of the piece's objects by id");
        return false;
    }
    std::set<std::string> ids;
    for (const auto& object : pieceObjects)
        if (object.is_object() && object.contains("id") && object["id"].is_string())
            ids.insert(object["id"].get<std::string>());
    for (const auto& [localId, value] : set.items()) {
        const std::string path = where.path + "/" + jsonPointerToken(localId);
        if (!ids.count(localId))
            error(path, "piece " + inQuotes(where.piece) + " has no object " + inQuotes(localId));
        else if (!value.is_object())
            error(path, "must be an object of what to set: \"transform\", \"active\", \"name\", "
                        "\"tag\" or a component or script type");
    }
    // True even when single entries were reported. Those do no harm later: overridesOf gives null
    // for a value that is not an object.
    return true;
}

// Transform, active, name and tag take effect at once, while component fields are queued on the
// pending component for setFields. The search runs from `firstPending` to the end of pending_, so
// this must be called before another object's components are added, or a type this object lacks
// could match one of theirs.
void Loader::applyOverrides(GameObject& object,
                            const std::string& localId,
                            const json& overrides,
                            const SetOf& set,
                            std::size_t firstPending,
                            bool isInstance) {
    const std::string objectPath = set.path + "/" + jsonPointerToken(localId);
    for (const auto& [key, value] : overrides.items()) {
        const std::string path = objectPath + "/" + jsonPointerToken(key);
        if (key == "transform") {
            applyTransform(object, value, path);
            continue;
        }
        if (key == "active" || key == "name" || key == "tag") {
            setBasic(object, key, value, path);
            continue;
        }
        if (isInstance) {
            error(path, "object " + inQuotes(localId) +
                            " places a piece: only its transform, active, name and tag are set");
            continue;
        }
        // The first component or script of that type, as a template's fields go to it.
        const std::string& type = key;
        auto pending = std::find_if(
            pending_.begin() + static_cast<std::ptrdiff_t>(firstPending), pending_.end(),
            [&](const PendingComponent& p) { return p.component->className() == type; });
        if (pending == pending_.end()) {
            error(path, "object " + inQuotes(localId) + " of piece " + inQuotes(set.piece) +
                            " has no component or script " + inQuotes(key));
            continue;
        }
        if (!value.is_object()) {
            error(path, "must be an object of fields, got " + shortDump(value));
            continue;
        }
        // setFields drops the file's own value for a field listed here and applies this one
        // instead. The scope goes along so that "@id" is looked up where the set was written, not
        // inside the piece.
        for (const auto& [field, given] : value.items()) {
            const std::string fieldPath = path + "/" + jsonPointerToken(field);
            // setFields skips "type" only among the file's own fields; queued as an override it
            // would be looked up as a field.
            if (field == "type")
                error(fieldPath, "the type of a piece's component is the piece's to give");
            else
                pending->overrides.push_back({field, given, fieldPath, set.scope});
        }
    }
}

} // namespace hf::detail
