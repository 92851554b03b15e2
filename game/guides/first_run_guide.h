// The first-run guide sequence across levels 1 to 4, counted in PlayerData::Guide (the main menu
// takes the first step). Each step advances the count even when its target is missing.
#pragma once

class UIGame;

namespace guides {

/// Runs the step of the first-run sequence that belongs to the level just started, if any.
void OnLevelStarted(UIGame& game);

}  // namespace guides
