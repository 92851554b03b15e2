/*
 * Boots the game, lets the auto player run for 600 frames and prints the real time taken, level
 * and scores.
 */
#include <chrono>

#include "play_fixture.h"

TEST_F(PlayTest, Debug) {
    Boot();
    AutoPlayer::Launch();
    auto t0 = std::chrono::steady_clock::now();
    Step(600);
    auto t1 = std::chrono::steady_clock::now();
    printf("600 frames %.1f ms, level %d score %d temp %d\n", std::chrono::duration<double, std::milli>(t1 - t0).count(),
           data().currLevel, data().score, data().scoreTemp);
}
