// Colliders: the shapes with which a scene object takes part in physics. A solid collider blocks
// bodies, character controllers and ray casts; a trigger (isTrigger) blocks nothing and reports
// overlaps instead (Behaviour::onTriggerEnter / onTriggerExit). A collider belongs to the rigid
// body on its own object or on its nearest parent (attachedRigidbody()) and moves with it; without
// one it is static and follows its object's transform when a script moves it.
//
// Sizes are in the object's local units: the object's world scale applies (a sphere takes the
// largest scale axis). `center` is in the object's local frame. The physics world reads these
// fields at every step and query, so scripts change them directly (col->contactOffset = 0.5f).
// A disabled collider, or one on an inactive object, takes part in nothing.
//
// contactOffset widens trigger contacts: a pair with a trigger begins to overlap when the real
// distance between the two shapes is below the sum of their offsets (0.01 each by default, so
// shapes just touching count). It does not change how solid shapes collide.
#pragma once

#include "platform/core/component.h"

namespace hf {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};
    float contactOffset = 0.01f;

    // The body on this object or the nearest parent that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;

protected:
    Collider() = default;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1.0f};
    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;
};

// `height` is the whole length, caps included; `direction` is the axis: 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;
    void onLoaded() override;
};

} // namespace hf
