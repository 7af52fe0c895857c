/*
 * Holds the parts of references that need the full object and component types, and records
 * references as they are constructed. To bind, a reference template passes in its type and a cast
 * function; the code here searches the object with them and hands back an untyped target, which
 * the template casts again and pairs with a life token.
 */
#include "platform/core/ref.h"

#include "platform/core/game_object.h"

namespace hf {

namespace {
// The census open on this thread, if any: the one piece of state outside every engine, read only
// while references are constructed and open only in tests.
thread_local RefCensus* openCensus = nullptr;
} // namespace

// Censuses nest like a stack: the newest one records and the outer one sees nothing until it
// closes. They must therefore be closed in the reverse order of opening.
RefCensus::RefCensus() : outer_(openCensus) { openCensus = this; }
RefCensus::~RefCensus() { openCensus = outer_; }

RefBase::RefBase() {
    if (openCensus) openCensus->seen_.push_back(this);
}
// Delegating to the default constructor lists the copy under its own address; the base has no data
// to copy.
RefBase::RefBase(const RefBase&) : RefBase() {}

} // namespace hf

namespace hf::detail {

bool bindRef(GameObject& object,
             std::string_view component,
             std::string& error,
             const std::type_info& wanted,
             void* (*cast)(Object*),
             Object*& outTarget) {
    if (wanted == typeid(GameObject)) {
        if (!component.empty()) {
            error = "a scene object reference cannot name a component (\"" +
                    std::string(component) + "\")";
            return false;
        }
        outTarget = &object;
        return true;
    }
    // The transform is taken straight from the object, and a component name given with it is not
    // looked at.
    if (wanted == typeid(Transform)) {
        outTarget = &object.transform();
        return true;
    }
    // The cast also accepts derived classes, while a given name must equal className() exactly.
    // Without a name, the first match in component order wins.
    for (const auto& c : object.components()) {
        if (!cast(c.get())) continue;
        if (!component.empty() && c->className() != component) continue;
        outTarget = c.get();
        return true;
    }
    error = component.empty()
                ? "object \"" + object.id() + "\" has no component of the referenced type"
                : "object \"" + object.id() + "\" has no component \"" + std::string(component) +
                      "\" of the referenced type";
    return false;
}

// dynamic_cast reads the target itself, so it must still be alive; Ref tests its life token before
// calling.
GameObject* refObject(Object* target) {
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<GameObject*>(target)) return o;
    if (auto* t = dynamic_cast<Transform*>(target)) return &t->gameObject();
    if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    return nullptr;
}

Component* refComponent(Object* target) { return dynamic_cast<Component*>(target); }

Component* findCarried(GameObject& object,
                       std::string_view component,
                       std::string& error,
                       const std::type_info& wanted,
                       void* (*cast)(Component*)) {
    if (!component.empty()) {
        error = "this field names a scene object; write \"@" + object.id() +
                "\" without \":" + std::string(component) + "\"";
        return nullptr;
    }
    for (const auto& c : object.components())
        if (cast(c.get())) return c.get();
    error = "object \"" + object.id() + "\" carries no " + classNameOf(object.scene(), wanted);
    return nullptr;
}

// An empty weak_ptr counts as expired, so a reference holding one reads as null.
std::weak_ptr<void> lifeOf(Component* component) {
    return component ? component->lifeToken() : std::weak_ptr<void>{};
}

GameObject* ownerOf(Component* component) { return component ? &component->gameObject() : nullptr; }

} // namespace hf::detail
