// Position, rotation and scale of a scene object, relative to its parent.
#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

#include <cstdint>
#include <vector>

namespace hf {

class GameObject;

enum class Space { World, Self };

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // Keeps the world placement when `worldPositionStays`, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = fromEuler(degrees);
        moved();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    // The product of the scales up the hierarchy (rotated, non-uniform parents are approximated).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = kWorldUp);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Rises whenever a setter may have moved this transform in the world: a change of its own,
    // of a parent's or of the parent itself. Equal counts mean an unchanged world placement, so
    // a system can skip the objects that stayed put.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    // Turns by `q`: after the local rotation in Space::Self, before the world rotation otherwise.
    void rotateBy(Quat q, Space space);
    // Bumps the count of this transform and of everything under it.
    void moved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::uint64_t changeCount_ = 0; // beside the parent: the physics sync reads both each step
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
};

} // namespace hf
