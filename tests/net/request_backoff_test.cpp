/*
 * Checks that the waits of RequestBackoff double up to a cap, are kept apart by kind and start
 * again after a success, with the time passed in as a number so that nothing sleeps.
 */
#include "engine/net/request_backoff.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(RequestBackoffTest, DoublesPerKindUpToTheCapAndClearsOnSuccess) {
    RequestBackoff backoff(1, 8);
    EXPECT_EQ(backoff.Wait("start", 0), 0);
    // Each failure right when the last wait ended: 1, 2, 4, 8, 8.
    double now = 0;
    for (double expected : {1.0, 2.0, 4.0, 8.0, 8.0}) {
        backoff.Failed("start", now);
        EXPECT_DOUBLE_EQ(backoff.Wait("start", now), expected);
        // The wait counts down with the time given: halfway through a wait of 4, 2 are left.
        EXPECT_DOUBLE_EQ(backoff.Wait("start", now + expected / 2), expected / 2);
        now += expected;
        EXPECT_EQ(backoff.Wait("start", now), 0);
    }
    EXPECT_EQ(backoff.Wait("finished", now - 1), 0) << "another kind is not held back";
    backoff.Failed("start", now);
    backoff.Succeeded("start");
    EXPECT_EQ(backoff.Wait("start", now), 0);
    backoff.Failed("start", now);
    EXPECT_DOUBLE_EQ(backoff.Wait("start", now), 1) << "after a success the waits start small again";
}

}  // namespace
}  // namespace engine::net
