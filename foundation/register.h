// Prefab registration of the foundation's components.
#pragma once

namespace foundation {

/// Registers "EventPermeate" (target) and "GameUtil" (guideMask, loading) with the prefab loader.
void RegisterFoundationComponents();

}  // namespace foundation
