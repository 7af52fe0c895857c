/*
 * Ties a scene object to its transform and components: new components get their owner and class
 * name here, and activity is worked out by walking up the transform's parents.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace hf {

GameObject::GameObject(Scene& scene, std::string id, std::string name)
    : scene_(scene), id_(std::move(id)), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    transform_.setParent(nullptr, false);
    // Iterates over a copy, since detaching a child may change the parent's list of children.
    for (Transform* child : std::vector<Transform*>(transform_.children()))
        child->setParent(nullptr, false);
    // Components are destroyed here, after the hierarchy is undone but while the object's other
    // members still exist.
    components_.clear();
}

bool GameObject::parentsActive() const {
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, std::string className) {
    component->owner_ = this;
    component->className_ = std::move(className);
    components_.push_back(std::move(component));
    scene_.componentsChanged();
    return *components_.back();
}

Component* GameObject::getByClass(std::string_view className) const {
    for (const auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}

std::string classNameOf(const Scene& scene, const std::type_info& type) {
    return scene.engine().registry().nameOf(type);
}

} // namespace hf
