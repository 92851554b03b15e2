// Prefab registration of the effects components.
#pragma once

namespace engine {

/// Registers ParticleSystem, Animation and Animator with the prefab loader (fields:
/// resources/README.md).
void RegisterEffectsComponents();

}  // namespace engine
