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
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<TerrainCollider>("TerrainCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<CharacterController>("CharacterController");
}

std::unique_ptr<SceneSystem> makePhysicsWorld(Scene& scene) {
    return std::make_unique<PhysicsWorld>(scene);
}

} // namespace hf
