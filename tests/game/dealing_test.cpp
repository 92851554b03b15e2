/*
 * Checks how a board's colours are dealt: DealColourIds takes a bubble count and a list of
 * proportions and returns one colour id per bubble. One test compares the counts per colour, the
 * other the positions, which depend on the shared random generator and so on its seed.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/device.h"
#include "game/board/dealing.h"

namespace {

// Drops the positions and keeps the counts. A colour that was not dealt has no entry, so the
// expected maps leave it out too.
std::map<int, int> Histogram(const std::vector<int>& ids) {
    std::map<int, int> h;
    for (int id : ids) ++h[id];
    return h;
}

TEST(DealingTest, ProportionsAreExactCountsAndTheRestIsColourFour) {
    struct Case {
        int bubbles;
        std::vector<int> proportions;
        std::map<int, int> expected;
    };
    const Case cases[] = {
        {25, {10, 10}, {{0, 10}, {1, 10}, {4, 5}}},
        {25, {20, 20}, {{0, 20}, {1, 5}}},  // runs out: colour 1 comes up short
        {25, {30, 5, 5}, {{0, 25}}},        // later colours get none
        {25, {}, {{4, 25}}},
        {12, {3, 3, 3, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {10, {0, 0, 0, 0, 10}, {{4, 10}}},
        {6, {1, 1, 1, 1, 1, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},  // a sixth colour
        {0, {5}, {}},
    };
    engine::Random::Seed(7);
    for (const Case& c : cases) {
        auto ids = DealColourIds(c.bubbles, c.proportions);
        EXPECT_EQ(int(ids.size()), c.bubbles);
        EXPECT_EQ(Histogram(ids), c.expected) << c.bubbles << " bubbles";
    }
}

TEST(DealingTest, PicksAreRandomOverTheBubblesAndRepeatWithASeed) {
    engine::Random::Seed(99);
    auto first = DealColourIds(25, {10, 10});
    // Seeding again rewinds the shared generator. Without it the second deal would continue the
    // sequence and differ from the first.
    engine::Random::Seed(99);
    EXPECT_EQ(DealColourIds(25, {10, 10}), first);
    // Over many deals every position gets each colour now and then.
    std::vector<std::map<int, int>> seen(25);
    for (int round = 0; round < 200; ++round) {
        auto ids = DealColourIds(25, {10, 10});
        for (size_t i = 0; i < ids.size(); ++i) ++seen[i][ids[i]];
    }
    // In 200 deals a position should get colours 0 and 1 about 200 * 10 / 25 = 80 times each and
    // colour 4 about 40 times. The limits of 40 and 10 lie far below that, so they catch a fixed
    // position and not plain chance.
    for (auto& s : seen) {
        EXPECT_GT(s[0], 40);
        EXPECT_GT(s[1], 40);
        EXPECT_GT(s[4], 10);
    }
}

}  // namespace
