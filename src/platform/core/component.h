// A component is what a scene object is made of: an engine component (Text, Animator, ...) or one
// of the game's scene scripts (a Behaviour). Each has an enabled flag and a reflected field table.
#pragma once

#include "platform/core/object.h"
#include "platform/core/reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Engine;
class GameObject;
class Scene;
class Transform;

// A field that a scene file set to a value its component cannot work with, and why.
struct FieldProblem {
    std::string field; // the field's name, "name/index" for one element of a vector, or empty
                       // for the component as a whole
    std::string reason;
};

class Component : public Object {
public:
    ~Component() override = default;

    // The name scene files know the class by.
    const std::string& className() const { return className_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // What a scene file may set (FIELDS), then what the dump shows of the component's own state
    // (STATE) and the needs that show there too; fields() is all of them, in that order.
    virtual void reflectFields(std::vector<FieldInfo>&) {}
    virtual void reflectState(std::vector<FieldInfo>&) {}
    std::vector<FieldInfo> fields();
    virtual void reflectNeeds(std::vector<NeedInfo>&) {}
    // Binds every need from this component's own object; each one the object lacks is named.
    bool bindNeeds(std::vector<FieldProblem>& problems);
    // After a scene file has set this component's fields, before onLoaded: values that no scene
    // may give (a negative size, a zero field of view), each named so that the loader refuses the
    // file with the field's path.
    virtual void checkFields(std::vector<FieldProblem>&) const {}
    // Once every component of the scene has passed checkFields and the objects hang together:
    // what this component cannot work with in this scene as a whole (a navigation grid the
    // scene's colliders make too large), named as checkFields names a field.
    virtual void checkInScene(std::vector<FieldProblem>&) const {}
    // After a scene file has set every field of every object (values can be brought in range).
    virtual void onLoaded() {}

protected:
    Component() = default;
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::string className_;
    bool enabled_ = true;
};

} // namespace hf
