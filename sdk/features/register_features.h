// Start-up of the reward features: their prefab component types and the hooks the SDK root calls.
#pragma once

namespace sdk {

/// Registers the feature view components with the prefab loader (idempotent; after the engine's).
void RegisterFeatureComponents();
/// Hands the SDK root's hooks their feature-side steps: the view camera and the audio object.
void InstallFeatureHooks();

}  // namespace sdk
