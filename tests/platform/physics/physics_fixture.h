// A scene built in code for the physics tests: an engine stepped one fixed step (0.02 s) per
// frame, helpers that place colliders and bodies, and a recording listener script that logs the
// trigger and collision callbacks it gets, so tests can assert on their order.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf::test {

// Logs "enter <other id>", "exit <other id>" and "hit <other id>" in the order they come.
class Recorder final : public Behaviour {
public:
    std::vector<std::string> log;
    Vec3 velocityOnHit{0.0f}; // the own body's velocity() inside onCollisionEnter
    Vec3 relativeVelocityOnHit{0.0f};
    std::function<void(Collider&)> onEnter; // runs inside onTriggerEnter

    void onTriggerEnter(Collider& other) override {
        log.push_back("enter " + other.gameObject().id());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override {
        log.push_back("exit " + other.gameObject().id());
    }
    void onCollisionEnter(Collision& c) override {
        log.push_back("hit " + c.gameObject().id());
        if (auto* body = gameObject().get<Rigidbody>()) velocityOnHit = body->velocity();
        relativeVelocityOnHit = c.relativeVelocity();
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        registerPhysicsComponents(engine.registry());
        engine.registry().add<Recorder>("Recorder");
        auto owned = std::make_unique<Scene>(engine, "physics");
        scene = owned.get();
        scene->addSystem(makePhysicsWorld(*scene));
        engine.setScene(std::move(owned));
    }

    PhysicsWorld& world() { return *scene->system<PhysicsWorld>(); }

    GameObject& object(const std::string& id, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene->createObject(id);
        if (parent) o.transform().setParent(&parent->transform(), false);
        o.transform().setLocalPosition(position);
        return o;
    }
    BoxCollider& box(const std::string& id, Vec3 position, Vec3 size, bool trigger = false) {
        auto& c = object(id, position).add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    SphereCollider&
    sphere(const std::string& id, Vec3 position, float radius, bool trigger = false) {
        auto& c = object(id, position).add<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    Rigidbody& body(Collider& c, bool kinematic = false) {
        auto& b = c.gameObject().add<Rigidbody>();
        b.setKinematic(kinematic);
        return b;
    }
    // A static floor whose top is at y = 0.
    BoxCollider& floor(const std::string& id = "floor") {
        return box(id, {0, -0.5f, 0}, {40, 1, 40});
    }
    Recorder& recorder(Collider& c) { return c.gameObject().add<Recorder>(); }

    // One frame of exactly one fixed step.
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(0.02);
    }
    static Vec3 position(const Component& c) { return c.transform().position(); }

    Engine engine;
    Scene* scene = nullptr;
};

} // namespace hf::test
