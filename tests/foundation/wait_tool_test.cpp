/*
 * Counts frames to pin down when WaitTool runs its callbacks. New waits are parked in
 * dicWaitTempBundle and then join dicWaitBundle, where each frame takes the scaled frame time off
 * them; a wait with a condition ends either in success or by running out of time. Several delays
 * include part of a frame, so that rounding cannot shift the frame on which they fire.
 */
#include <set>
#include <vector>

#include "foundation/events/wait_tool.h"
#include "tests/foundation/engine_fixture.h"

using foundation::WaitTool;

namespace {

class WaitToolTest : public EngineFixture {
protected:
    // Frame on which something happened (the first frame after set-up is 1).
    int frame() const { return engine::Time::frameCount(); }
};

constexpr float kFrame = 1.0f / 60;

TEST_F(WaitToolTest, PlainDelayCountsScaledFrames) {
    int firedAt = 0;
    // After frames 1, 2 and 3 there are 1.5, 0.5 and -0.5 frames left, so it fires on the third.
    WaitTool::I().AddWait([&] { firedAt = frame(); }, 2.5f * kFrame);
    Step(5);
    EXPECT_EQ(firedAt, 3);
    EXPECT_TRUE(WaitTool::I().dicWaitBundle.empty());
}

TEST_F(WaitToolTest, WaitAddedDuringAFrameStartsCountingNextFrame) {
    int outerAt = 0, innerAt = 0;
    WaitTool::I().AddWait(
        [&] {
            outerAt = frame();
            // Zero time left: it would fire in this very walk if it were not parked first.
            WaitTool::I().AddWait([&] { innerAt = frame(); }, 0.0f);
            EXPECT_EQ(WaitTool::I().dicWaitTempBundle.size(), 1u);
        },
        0.5f * kFrame);
    Step(3);
    EXPECT_EQ(outerAt, 1);
    EXPECT_EQ(innerAt, 2);
}

TEST_F(WaitToolTest, ConditionWaitSucceedsOrRunsOutOfTime) {
    bool ready = false;
    int done = 0, failed = 0, lateDone = 0, lateFailed = 0;
    WaitTool::I().AddWait(
        1, [&] { ++done; }, [&] { ++failed; }, [&] { return ready; }, 10 * kFrame);
    WaitTool::I().AddWait(
        2, [&] { ++lateDone; }, [&] { ++lateFailed; }, [] { return false; }, 3.5f * kFrame);
    // Neither wait has ended after frame 2. Key 1 succeeds on frame 3, once ready is set, and key
    // 2 fails on frame 4, when its 3.5 frames have run out.
    Step(2);
    ready = true;
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    Step(1);
    EXPECT_EQ(lateFailed, 1);
    EXPECT_EQ(lateDone, 0);
    Step(3);
    EXPECT_EQ(done + failed + lateDone + lateFailed, 2);  // each ran once
}

TEST_F(WaitToolTest, KeyAlreadyWaitingIsIgnored) {
    int first = 0, second = 0;
    WaitTool::I().AddWait(
        7, [&] { ++first; }, {}, [] { return true; }, 1);
    WaitTool::I().AddWait(
        7, [&] { ++second; }, {}, [] { return true; }, 1);  // pending table
    Step();
    // Key 8 does not meet its condition and has a full second, so it is still counting when the
    // second request with its key comes.
    WaitTool::I().AddWait(
        8, [] {}, {}, [] { return false; }, 1);
    Step();
    WaitTool::I().AddWait(
        8, [&] { ++second; }, {}, [] { return true; }, 1);  // counting table
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(WaitToolTest, PlainDelayKeysAreDistinctAndOnUpdateRunsFirst) {
    std::set<int> keys;
    auto same = [] {};
    for (int i = 0; i < 50; ++i) keys.insert(WaitTool::I().AddWait(same, 1.0f));
    EXPECT_EQ(keys.size(), 50u);
    std::vector<char> order;
    WaitTool::I().onUpdate = [&] { order.push_back('u'); };
    WaitTool::I().AddWait([&] { order.push_back('w'); }, 0.0f);
    Step();
    EXPECT_EQ(order, (std::vector<char>{'u', 'w'}));
    // The tool is a singleton and the handler refers to the local order, so it must not outlive
    // this test.
    WaitTool::I().onUpdate = nullptr;
}

TEST_F(WaitToolTest, TimeScaleStretchesTheWait) {
    int firedAt = 0;
    engine::Time::SetTimeScale(0.5f);
    // Half speed takes half a frame off per frame, so 1.25 frames last 2.5 real ones and end on
    // the third.
    WaitTool::I().AddWait([&] { firedAt = frame(); }, 1.25f * kFrame);
    Step(5);
    EXPECT_EQ(firedAt, 3);
    engine::Time::SetTimeScale(1);
}

}  // namespace
