/*
 * Reads a JSON array of "@id" strings into references, writes them back in the same form, and
 * applies visibility questions and changes to the whole group. The loader resolves ids through the
 * given resolver, and the other methods check each reference first, because a target may have left
 * the scene since.
 */
#include "platform/core/object_list.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

bool ObjectList::load(const nlohmann::json& value,
                      const RefResolver& refs,
                      const std::string& path,
                      std::vector<std::string>& errors) {
    objects_.clear();
    if (!value.is_array()) {
        errors.push_back(path + ": expected a list of objects [\"@id\", ...], got " +
                         shortDump(value));
        return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& entry = value[i];
        const std::string at = path + "/" + std::to_string(i);
        const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
        // An entry that is not a string became empty text and fails here too. "@" alone is too
        // short, and "@door:Image" is refused because the colon would name a component.
        if (text.size() < 2 || text[0] != '@' || text.find(':') != std::string::npos) {
            errors.push_back(at + ": expected an object \"@id\", got " + shortDump(entry));
            good = false;
            continue;
        }
        const std::string id = text.substr(1);
        GameObject* object = refs.findObject(id);
        if (!object) {
            errors.push_back(at + ": reference to a missing object \"" + id + "\"");
            good = false;
            continue;
        }
        objects_.emplace_back(object);
    }
    // One bad entry empties the list, but only after the loop has reported the others.
    if (!good) objects_.clear();
    return good;
}

nlohmann::json ObjectList::dump() const {
    nlohmann::json out = nlohmann::json::array();
    // A reference whose target is gone is written as null, so later entries keep their positions.
    for (const auto& ref : objects_)
        out.push_back(ref ? nlohmann::json("@" + ref->id()) : nlohmann::json(nullptr));
    return out;
}

bool ObjectList::anyShown() const {
    for (const auto& ref : objects_)
        if (ref && ref->activeInHierarchy()) return true;
    return false;
}

void ObjectList::setActive(bool active) const {
    for (const auto& ref : objects_)
        if (ref && ref->activeSelf() != active) ref->setActive(active);
}

} // namespace hf
