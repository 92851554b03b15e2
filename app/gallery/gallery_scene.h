// The gallery: every widget, a physics heap of bubbles, tweens and particles on one screen, kept
// working as the living demo of the engine.
#pragma once

namespace gallery {

/// Builds the gallery scene; false when its prefab is missing.
bool Build();

}  // namespace gallery
