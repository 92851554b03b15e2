// The win panel's stars at the edges of their bands.
#include <gtest/gtest.h>

#include "game/popups/win_stars.h"

TEST(WinStars, BandsOfBubblesLeft) {
    const std::pair<int, int> cases[] = {{0, 3}, {3, 3}, {4, 2}, {7, 2}, {8, 1}, {70, 1}};
    for (auto [left, stars] : cases) EXPECT_EQ(WinStars(left), stars) << left << " left";
}
