#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace hf {

void Component::setEnabled(bool enabled) {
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
    return out;
}

} // namespace hf
