// Workload W's scripts, for bench/w_bench only (the game's registry never holds them): the probe
// that runs round the ring of triggers, the 45 small scripted objects and the chasers that walk
// the navigation mesh after the probe.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/nav/nav_agent.h"

#include <cmath>
#include <numbers>

namespace hf {

// Moves the probe to its place on the ring for the coming physics step and counts its triggers.
class w_probe : public Behaviour {
public:
    static constexpr double kRingRadius = 30.0;
    static constexpr double kSpeed = 5.0; // along the ring, m/s

    STATE((int, enters, 0), (int, exits, 0))

    void fixedUpdate() override {
        const double angle = std::numbers::pi / 30.0 + kSpeed / kRingRadius * double(steps_++) *
                                                           double(time().fixedDeltaTime);
        transform().setPosition(
            {float(kRingRadius * std::cos(angle)), 1.0f, float(kRingRadius * std::sin(angle))});
    }
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }

private:
    long steps_ = 0;
};

// Object `index` of a group of `of`: its alpha falls by the frame time and wraps to 1 at 0 or
// below, it turns about the world's up at 30 degrees a second, and its counter adds the value of
// another object of the group each frame.
class w_scripted : public Behaviour {
public:
    FIELDS((int, index, 0, atLeast(0)), (int, of, 45, above(0)), (ObjectWith<w_scripted>, other))

    double value() const { return 0.5 + index; }
    double alpha() const { return alpha_; }
    double counter() const { return counter_; }
    int resets() const { return resets_; }

protected:
    void start() override {
        alpha_ = double(index + 1) / double(of);
        startFrame_ = time().frameCount;
    }
    void update() override {
        // W's figures count from the frame after the one the objects start in (6,119 changes in
        // 6,120 frames: the counter sum is 6,119 times the values' sum), and its alpha is a double
        // that loses the frame time as a float: as the engine's deltaTime is.
        if (time().frameCount == startFrame_) return;
        const float dt = time().deltaTime;
        alpha_ -= dt;
        if (alpha_ <= 0.0) {
            alpha_ = 1.0;
            ++resets_;
        }
        transform().rotate(Vec3(0, 1, 0), 30.0f * dt, Space::World);
        counter_ += other->value();
    }

private:
    double alpha_ = 0.0, counter_ = 0.0;
    int resets_ = 0;
    long long startFrame_ = 0;
};

// Sends its object's navigation agent after the target every frame.
class w_chaser : public Behaviour {
public:
    FIELDS((Ref<Transform>, target))
    NEEDS((Ref<NavAgent>, agent))

protected:
    void update() override { agent->setDestination(target->position()); }
};

inline void registerWScripts(ClassRegistry& registry) {
    registry.add<w_probe>("w_probe");
    registry.add<w_scripted>("w_scripted");
    registry.add<w_chaser>("w_chaser");
}

} // namespace hf
