// One call that registers every engine component with the prefab loader.
#pragma once

namespace engine {

/// Registers render, audio, UI, widget, physics and effects components (idempotent).
void RegisterEngineComponents();

}  // namespace engine
