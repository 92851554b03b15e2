// The game's hold on the reward boxes: while a level end is pending, a box whose start answer
// arrives does not show (the level-end panels must not open under one).
#pragma once

namespace sdk {

/// Holds (true) or frees (false) the popup, bubble and float boxes.
void HoldRewardBoxes(bool held);
/// Whether the boxes are held.
bool RewardBoxesHeld();

}  // namespace sdk
