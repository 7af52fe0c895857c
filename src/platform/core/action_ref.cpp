/*
 * Binds scene text to a named operation of a script. load() parses and checks the text, set()
 * stores the target with the operation's name, and invoke() hands that name to the target's
 * Behaviour::invoke(). A load that fails returns before set(), so an earlier binding stays as it
 * was.
 */
#include "platform/core/action_ref.h"

#include "platform/core/game_object.h"

#include <nlohmann/json.hpp>

namespace hf {

bool ActionRef::load(const nlohmann::json& value,
                     const RefResolver& refs,
                     const std::string& path,
                     std::vector<std::string>& errors) {
    // Null is a valid value: it clears the binding and counts as success.
    if (value.is_null()) {
        set(nullptr, {});
        return true;
    }
    auto fail = [&](const std::string& why) {
        errors.push_back(path + ": " + why);
        return false;
    };
    if (!value.is_string()) return fail("expected an operation \"@object:Script.operation\"");
    std::string text = value.get<std::string>();
    // The id ends at the first colon and the operation begins after the last dot, so
    // "@door:a.b.open" gives "door", "a.b" and "open".
    auto colon = text.find(':');
    auto dot = text.rfind('.');
    if (text.size() < 2 || text[0] != '@' || colon == std::string::npos ||
        dot == std::string::npos || dot < colon)
        return fail("expected an operation \"@object:Script.operation\", got \"" + text + "\"");
    std::string id = text.substr(1, colon - 1);
    std::string script = text.substr(colon + 1, dot - colon - 1);
    std::string operation = text.substr(dot + 1);
    GameObject* object = refs.findObject(id);
    if (!object) return fail("reference to a missing object \"" + id + "\"");
    // A component of that class that is no Behaviour also ends up null here and is reported as a
    // missing script.
    auto* behaviour = dynamic_cast<Behaviour*>(object->getByClass(script));
    if (!behaviour) return fail("object \"" + id + "\" has no script \"" + script + "\"");
    bool found = false;
    for (const auto& a : behaviour->actions()) found = found || a.name == operation;
    if (!found) return fail("script \"" + script + "\" has no operation \"" + operation + "\"");
    set(behaviour, operation);
    // Replaces the spelling set() has just composed, so dump() gives back the text as it was read.
    spelled_ = text;
    return true;
}

nlohmann::json ActionRef::dump() const {
    if (!target_) return nullptr;
    return spelled_;
}

void ActionRef::set(Behaviour* target, std::string operation) {
    target_.reset(target);
    operation_ = std::move(operation);
    spelled_ = target
                   ? "@" + target->gameObject().id() + ":" + target->className() + "." + operation_
                   : std::string();
}

void ActionRef::invoke() const {
    if (Behaviour* b = target_.get()) b->invoke(operation_);
}

} // namespace hf
