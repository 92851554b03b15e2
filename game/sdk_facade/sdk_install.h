// The game's one step that brings up the reward SDK: its components, features and the game-side
// wiring the SDK needs (music pause during advertisements).
#pragma once

namespace game {

/// Registers the SDK's components and features (idempotent). Called by the game's boot.
void InstallRewardSdk();

}  // namespace game
