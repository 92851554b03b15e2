// The game's one step that brings up the reward SDK: its components, features and the game-side
// wiring the SDK needs (music pause during advertisements).
#pragma once

namespace game {

/// Installs the SDK (its views and every feature module) once until process state is reset.
void InstallRewardSdk();

}  // namespace game
