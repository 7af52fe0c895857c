/*
 * Reaches the transform, scene and engine through the owning object, and gathers the reflected
 * members. Those accessors and bindNeeds() dereference owner_, so they need it set first; fields()
 * itself does not.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace hf {

void Component::setEnabled(bool enabled) {
    // onEnabledChanged() runs only on a real change, and after the flag is stored, so enabled()
    // already gives the new value there.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onEnabledChanged();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

std::vector<FieldInfo> Component::fields() {
    std::vector<FieldInfo> out;
    reflectFields(out);
    reflectState(out);
    std::vector<NeedInfo> needs;
    reflectNeeds(needs);
    // Needs with neither flag stay out of the table, though bindNeeds() still binds them.
    for (const NeedInfo& need : needs)
        if (need.shown || need.settable)
            out.push_back({need.name, need.ref, !need.settable, need.settable});
    return out;
}

bool Component::bindNeeds(std::vector<FieldProblem>& problems) {
    std::vector<NeedInfo> needs;
    reflectNeeds(needs);
    bool all = true;
    for (const NeedInfo& need : needs) {
        std::string why;
        // The loop goes on after a failure, so one call reports every need the object lacks.
        if (need.ref->bind(*owner_, {}, why)) continue;
        all = false;
        const std::string type = classNameOf(scene(), need.ref->targetType());
        // Looks at the first letter, capitals only: "Animator" gets "an", "Collider" gets "a".
        const char* article = type.find_first_of("AEIOU") == 0 ? "an " : "a ";
        problems.push_back(
            {std::string(need.name), "\"" + className_ + "\" needs its object to carry " + article +
                                         type + " (for \"" + std::string(need.name) + "\")"});
    }
    return all;
}

} // namespace hf
