// Prefab registration of the physics components.
#pragma once

namespace engine {

/// Registers Rigidbody2D and the colliders with the prefab loader (fields: resources/README.md).
void RegisterPhysicsComponents();

}  // namespace engine
