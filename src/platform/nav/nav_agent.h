// NavAgent: walks its object over the scene's navigation mesh towards a destination, steered by the
// navigation system's crowd every frame on scaled time (standing still at time scale 0).
//
// The component's own enabled flag switches it: a disabled agent stands where it is and keeps its
// destination; enabled again, it sets off from wherever its object stands then. A script that moves
// the object (a teleport) moves the agent with it. A destination off the mesh, or one no path
// reaches, takes the agent as near to it as the mesh allows.
//
// Speeds are world units per second, angularSpeed degrees per second (how fast the object turns to
// face where it walks; 0 leaves its rotation to the scripts), stoppingDistance how near to the
// destination the agent stops.
#pragma once

#include "platform/core/component.h"

namespace hf {

class NavigationSystem;

class NavAgent final : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;

    // Snapped to the nearest point of the mesh when the mesh is there (else kept as given, and
    // snapped once the mesh is built).
    void setDestination(Vec3 destination);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // World units per second, as the last frame moved the object.
    Vec3 velocity() const { return velocity_; }
    // Straight-line distance from the object to the (snapped) destination.
    float remainingDistance() const;

    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;
    void checkInScene(std::vector<FieldProblem>& out) const override;

private:
    friend class NavigationSystem;

    Vec3 destination_{0.0f};
    Vec3 velocity_{0.0f};
    bool hasDestination_ = false;
};

} // namespace hf
