// A scene object: identity, activity, a transform and the components that make it up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string id, std::string name);
    ~GameObject() override;

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // Asked of every script several times a frame: an object at the top answers without a call.
    bool activeInHierarchy() const {
        return activeSelf_ && (!transform_.parent() || parentsActive());
    }
    // Changes this object's own flag and leaves its children's alone: a child with its flag on
    // under an inactive parent still reads inactive through activeInHierarchy().
    void setActive(bool active) { activeSelf_ = active; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    // Takes ownership; `className` is the name scene files use for it.
    Component& addComponent(std::unique_ptr<Component> component, std::string className);
    // Builds a T and attaches it under the name the engine's class registry gives for that type.
    // The object owns it; the reference holds until the component is destroyed.
    template <class T, class... Args>
    T& add(Args&&... args);

    // The first component, in the order added, that is a T or derives from it; null when there is
    // none.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Compares the whole class name, so unlike get<T>() a base class's name does not find a
    // derived component; null when nothing matches.
    Component* getByClass(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // Not owned; it must outlive this object, since addComponent calls into it.
    Scene& scene_;
    std::string id_;
    std::string name_;
    std::string tag_;
    bool parentsActive() const;

    bool activeSelf_ = true;
    // Declared before components_, so it is built before them and destroyed after them.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

std::string classNameOf(const Scene& scene, const std::type_info& type);

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move below, which leaves `component` null.
    T& ref = *component;
    addComponent(std::move(component), classNameOf(scene_, typeid(T)));
    return ref;
}

} // namespace hf
