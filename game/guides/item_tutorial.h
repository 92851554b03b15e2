// The first level's item tutorial: the spotlight walks the player through bomb, fresh, same and
// all in that order, counted in the play screen's guideIdx.
#pragma once
#include <string>
#include <vector>

class UIGame;

namespace guides {

/// Where an aimed item's guide points, from the bubbles' local x positions in list order.
/// Returns the chosen index (0 for a non-empty list that offers no better one).
size_t ChooseBombTarget(const std::vector<float>& localX);
size_t ChooseSameTarget(const std::vector<float>& localX);

/// Stored once the tutorial has been walked to its end: a replay of the first level plays without it.
constexpr const char* kItemTutorialDoneKey = "itemGuideDoneUn";
/// Whether the tutorial was once completed.
bool ItemTutorialDone();

/// Offers the guide of item idx (0 bomb, 1 fresh, 2 same, 3 all) when the tutorial is at its step.
void ShowItemGuid(UIGame& game, int idx);
/// A first-level item button ran its action: the tutorial's next step.
void OnItemPressed(UIGame& game, int idx);
/// A group popped: the first four pops of the first level offer the bomb guide.
void OnPopped(UIGame& game);

}  // namespace guides
