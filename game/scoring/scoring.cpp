/*
 * Works out the game's points in plain integer arithmetic.
 */
#include "game/scoring/scoring.h"

#include <algorithm>

namespace scoring {

int GroupScore(int n) {
    return 5 * n * n + 5;
}

int EndBonus(int remaining) {
    // Clamped to 0..11; at 11: 1150 - 605 - 385 = 160.
    int m = std::min(std::max(remaining, 0), 11);
    return 1150 - 5 * m * m - 35 * m;
}

int CountInRate(int score) {
    return score >= 300 ? score / 100 : 5;
}

}  // namespace scoring
