// What the physics folder adds to an engine: the collider, body and controller classes scene files
// can name, and the per-scene physics world (installed with Engine::addSystemFactory).
#pragma once

#include <memory>

namespace hf {

class ClassRegistry;
class Scene;
class SceneSystem;

// "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "TerrainCollider",
// "Rigidbody", "CharacterController".
void registerPhysicsComponents(ClassRegistry& registry);
std::unique_ptr<SceneSystem> makePhysicsWorld(Scene& scene);

} // namespace hf
