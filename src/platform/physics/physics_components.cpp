/*
 * Gives an engine its physics: one function enters the collider, body and controller classes in a
 * registry, the other makes a new PhysicsWorld for the scene passed in and hands its ownership to
 * the caller. Neither keeps any state of its own.
 */
#include "platform/physics/physics_components.h"

#include "platform/core/class_registry.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace hf {

void registerPhysicsComponents(ClassRegistry& registry) {
    HF_REGISTER(registry, BoxCollider);
    HF_REGISTER(registry, SphereCollider);
    HF_REGISTER(registry, CapsuleCollider);
    HF_REGISTER(registry, MeshCollider);
    HF_REGISTER(registry, TerrainCollider);
    HF_REGISTER(registry, Rigidbody);
    HF_REGISTER(registry, CharacterController);
}

std::unique_ptr<SceneSystem> makePhysicsWorld(Scene& scene) {
    return std::make_unique<PhysicsWorld>(scene);
}

} // namespace hf
