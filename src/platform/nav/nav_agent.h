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
#include "platform/core/field_checks.h"

namespace hf {

class NavigationSystem;

class NavAgent final : public Component {
public:
    // Past these an agent tunnels through walls between frames or spins in place; no creature of
    // the game comes near them.
    static constexpr float kMaxSpeed = 100.0f;
    static constexpr float kMaxAcceleration = 1000.0f;
    static constexpr float kMaxAngularSpeed = 3600.0f;

    // At 0 speed or acceleration the agent never leaves the spot however far its destination.
    FIELDS((float, speed, 3.5f, above(0, kMaxSpeed)),
           (float, acceleration, 8.0f, above(0, kMaxAcceleration)),
           (float, angularSpeed, 120.0f, within(0, kMaxAngularSpeed)),
           (float, stoppingDistance, 0.0f, within(0, kMaxWorldExtent)))

    // Snapped to the nearest point of the mesh when the mesh is there (else kept as given, and
    // snapped once the mesh is built).
    void setDestination(Vec3 destination);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // World units per second, as the last frame moved the object.
    Vec3 velocity() const { return velocity_; }
    // Straight-line distance from the object to the (snapped) destination.
    float remainingDistance() const;

    void checkInScene(std::vector<FieldProblem>& out) const override;

private:
    friend class NavigationSystem;

    STATE((Vec3, destination_, Vec3(0.0f)),
          (Vec3, velocity_, Vec3(0.0f)),
          (bool, hasDestination_, false))
};

} // namespace hf
