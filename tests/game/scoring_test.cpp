/*
 * Pins the scoring formulas and the effect lookup with small tables of inputs and expected
 * results, chosen mostly at the edges where a rule changes. The functions are called directly, so
 * no engine or game is booted.
 */
#include <gtest/gtest.h>

#include "game/scoring/bubble_effect.h"
#include "game/scoring/scoring.h"

namespace {

TEST(ScoringTest, GroupScoreIsFiveNSquaredPlusFive) {
    struct Case {
        int n, points;
    };
    // For n = 3: 5 * 3 * 3 + 5 = 50.
    for (Case c : {Case{1, 10}, {2, 25}, {3, 50}, {5, 130}, {10, 505}, {20, 2005}})
        EXPECT_EQ(scoring::GroupScore(c.n), c.points) << c.n;
}

TEST(ScoringTest, EndBonusFallsWithBubblesLeftAndFloorsAtEleven) {
    struct Case {
        int remaining, bonus;
    };
    for (Case c : {Case{0, 1150}, {1, 1110}, {2, 1060}, {10, 300}, {11, 160}, {12, 160}, {72, 160}})
        EXPECT_EQ(scoring::EndBonus(c.remaining), c.bonus) << c.remaining;
}

TEST(ScoringTest, CountInRateIsAHundredthFromThreeHundredElseFive) {
    struct Case {
        int score, rate;
    };
    // The rate drops from 5 to 3 at 300; above that the division discards the remainder, so 1150
    // gives 11.
    for (Case c : {Case{25, 5}, {50, 5}, {299, 5}, {300, 3}, {505, 5}, {1150, 11}, {2005, 20}})
        EXPECT_EQ(scoring::CountInRate(c.score), c.rate) << c.score;
}

TEST(ScoringTest, EffectTableIsWalkedFromTheLargestThreshold) {
    std::vector<BubbleEffect> table(5);
    const int thresholds[] = {1, 2, 5, 8, 12};
    for (int i = 0; i < 5; ++i) table[size_t(i)].numberHit = thresholds[i];
    struct Case {
        int n, row;
    };
    // With 4 hits, thresholds 12, 8 and 5 are too high, so row 1 (threshold 2) is taken; 0 hits
    // reach no row and give -1.
    for (Case c : {Case{0, -1}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 3}, {12, 4}, {40, 4}})
        EXPECT_EQ(FindBubbleEffect(table, c.n), c.row) << c.n;
    EXPECT_EQ(FindBubbleEffect({}, 3), -1);
    // Rows out of order: the walk from the end still takes the last row that applies.
    table[4].numberHit = 2;
    // Row 3 (threshold 8) also applies to 20, but row 4 is met first.
    EXPECT_EQ(FindBubbleEffect(table, 20), 4);
}

}  // namespace
