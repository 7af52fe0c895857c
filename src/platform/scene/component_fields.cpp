// Each component's fields from its file and from what its instance sets over them, then the
// checks that need the whole scene.
#include "platform/core/field_checks.h"
#include "platform/core/json_file.h"
#include "platform/scene/detail/loader.h"
#include "platform/scene/field_json.h"

#include <map>
#include <set>

namespace hf::detail {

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

void Loader::setFields(PendingComponent& pending) {
    std::vector<FieldInfo> fields = pending.component->fields();
    std::map<std::string_view, const FieldInfo*> byName;
    for (const auto& f : fields) byName[f.name] = &f;
    std::set<std::string_view> seen;
    std::vector<std::string> raw;
    const std::size_t errorsBefore = errors_.size();
    // The file's own fields, then what an instance sets over them (checked where it was set).
    std::vector<Override> given;
    for (const auto& [key, value] : pending.fields.items()) {
        if (key == "type") continue;
        bool overridden = false;
        for (const auto& o : pending.overrides) overridden = overridden || o.key == key;
        if (!overridden) given.push_back({key, value, pending.path + "/" + key, pending.scope});
    }
    given.insert(given.end(), pending.overrides.begin(), pending.overrides.end());
    for (const auto& [key, value, path, scope] : given) {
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
        missedOpen_ = false;
        if (fieldFromJson(*it->second, value, ScopedRefs(*this, scope), path, raw))
            checkFieldRange(*it->second, path, raw);
        // A piece on its own leaves a reference to the scene's objects to the scenes that place it.
        if (missedOpen_) raw.clear();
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

} // namespace hf::detail
