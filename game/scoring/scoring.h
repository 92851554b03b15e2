// The game's point formulas: a popped group, the end-of-board bonus and the count-in rate of a
// flying score label.
#pragma once

namespace scoring {

/// Points of a popped group of n bubbles: 5n² + 5 (25 for two, 505 for ten).
int GroupScore(int n);
/// Bonus when no move is left with `remaining` bubbles on the board (1150 for a cleared board,
/// 160 for eleven or more).
int EndBonus(int remaining);
/// Points a label counts in per frame: a hundredth of large scores (300 and up), else 5.
int CountInRate(int score);

}  // namespace scoring
