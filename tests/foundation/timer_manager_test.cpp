/*
 * Drives the TimerManager singleton through engine frames and checks when its timers fire, how
 * they are paused, deleted or kept, and what bad input yields. The Update hook calls DoUpdate,
 * which serves the CallActionDelta timers on scaled game time, while the FixedStep hook calls
 * DoFixUpdate for the CallActionDelay timers. Both kinds take an interval, a firing count and a
 * start, and are addressed by id alone afterwards. Since the manager outlives each test, Init must
 * run first and leftover timers must be cancelled at the end.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/timer/timer_manager.h"
#include "tests/foundation/engine_fixture.h"

using foundation::TimerManager;

namespace {

// The SDK root pumps the service; here a hook per stage does the same.
class TimerManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tm().Init();
        updateHook = engine_->AddHook(engine::Stage::Update, [] { TimerManager::I().DoUpdate(); });
        engine_->AddHook(engine::Stage::FixedStep, [] { TimerManager::I().DoFixUpdate(); });
    }
    void TearDown() override {
        // CancelAllTime spares fixed timers, so they are unfixed first; otherwise they would live
        // on into the next test.
        for (int id : fixed) tm().SetFixTimerStatus(id, false);
        tm().CancelAllTime();
        EngineFixture::TearDown();
    }
    static TimerManager& tm() { return TimerManager::I(); }
    // The small margin keeps rounding in the summed frame times from adding an extra frame.
    void RunUntil(double t) {
        while (engine::Time::time() < t - 1e-9) Step();
    }
    std::vector<int> fixed;
    engine::HookId updateHook = 0;
};

TEST_F(TimerManagerTest, OneShotDeltaTimerFiresOnceWhenGameTimeReachesDue) {
    RunUntil(10);
    // A new timer counts from the manager's last pass, not from the moment of the call, so the
    // expected due time is built on this value.
    double stored = tm().deltaTime;
    std::vector<double> firedAt;
    int id = tm().CallActionDelta([&] { firedAt.push_back(engine::Time::time()); }, 2, 1, 0);
    EXPECT_EQ(id, 1);  // first id after Init
    RunUntil(11.9);
    EXPECT_TRUE(firedAt.empty());
    RunUntil(14);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_GE(firedAt[0], stored + 2);
    EXPECT_LT(firedAt[0], stored + 2 + 1.0 / 60 + 1e-6);
    EXPECT_FALSE(tm().ContainTimer(id));
}

TEST_F(TimerManagerTest, CountedTimerFiresThatOftenSpacedFromThePassThatFired) {
    std::vector<double> at;
    int id = tm().CallActionDelta([&] { at.push_back(tm().deltaTime); }, 0.5f, 3, 0);
    RunUntil(5);
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.5 - 1e-6);
    EXPECT_FALSE(tm().ContainTimer(id));

    int endless = 0;
    // A count of 0 means no limit. The 2.6 s until 7.6 hold 10 firings at an exact 0.25 s, or 9 if
    // rounding stretches each gap from 15 frames to 16.
    int e = tm().CallActionDelta([&] { ++endless; }, 0.25f, 0, 0);
    RunUntil(7.6);
    EXPECT_GE(endless, 9);
    EXPECT_TRUE(tm().ContainTimer(e));
    tm().DeleteTimer(e);
    int before = endless;
    RunUntil(9);
    EXPECT_EQ(endless, before);
}

TEST_F(TimerManagerTest, NoCatchUpAfterALatePass) {
    int fired = 0;
    tm().CallActionDelta([&] { ++fired; }, 0.1f, 0, 0);
    // Passes stop for a second (nobody pumps), then resume: one firing, not ten.
    engine_->RemoveHook(updateHook);
    Step(60);
    tm().DoUpdate();
    EXPECT_EQ(fired, 1);
    tm().DoUpdate();
    EXPECT_EQ(fired, 1);  // next due is measured from the pass
}

TEST_F(TimerManagerTest, TimeScaleZeroHoldsDeltaTimers) {
    int fired = 0;
    tm().CallActionDelta([&] { ++fired; }, 0.5f, 1, 0);
    engine::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(fired, 0);
    engine::Time::SetTimeScale(1);
    RunUntil(engine::Time::time() + 0.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, NegativeStartIsRejectedForDelayButDueAtOnceForDelta) {
    int delayId = tm().CallActionDelay([] {}, 1, 1, -5);
    EXPECT_EQ(delayId, 0);
    // The delay variant joins interval, count and start without separators, here 1, 1 and -5. The
    // last rejected call below logs 0.5, -2 and 0.5: its start of 0 shows up as the interval.
    EXPECT_EQ(CountLogs(engine::LogType::Error, "error add timer args:11-5"), 1);
    EXPECT_EQ(tm().CallActionDelta([] {}, -1, 1, 0), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "error add timer args:-1,1,0"), 1);
    EXPECT_EQ(tm().CallActionDelay([] {}, 0.5f, -2, 0), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "error add timer args:0.5-20.5"), 1);

    int fired = 0;
    int id = tm().CallActionDelta([&] { ++fired; }, 1, 1, -5);
    EXPECT_GT(id, 0);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, DelayTimersFollowTheFixedStepPass) {
    std::vector<double> at;
    int id = tm().CallActionDelay([&] { at.push_back(engine::Time::unscaledTime()); }, 0.25f, 2, 0);
    EXPECT_TRUE(tm().ContainTimer(id));
    RunUntil(1);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[0], 0.25 - 1e-6);
    EXPECT_GE(at[1] - at[0], 0.25 - 1e-6);
    EXPECT_FALSE(tm().ContainTimer(id));
}

TEST_F(TimerManagerTest, CancelAllKeepsFixedTimersAndUnknownIdsAreLogged) {
    int a = tm().CallActionDelta([] {}, 1, 0, 0);
    int b = tm().CallActionDelay([] {}, 1, 0, 0);
    int c = tm().CallActionDelay([] {}, 1, 0, 0);
    tm().SetFixTimerStatus(a, true);
    tm().SetFixTimerStatus(b, true);
    fixed = {a, b};
    tm().CancelAllTime();
    EXPECT_TRUE(tm().ContainTimer(a));
    EXPECT_TRUE(tm().ContainTimer(b));
    EXPECT_FALSE(tm().ContainTimer(c));

    tm().PauseTimer(99);
    tm().RecoverTimer(99);
    // SetFixTimerStatus reports an unknown id with the same wording as PauseTimer, hence the pause
    // message with 98 below.
    tm().SetFixTimerStatus(98, true);
    tm().DeleteTimer(97);  // ignored silently
    EXPECT_EQ(CountLogs(engine::LogType::Error, "pause timer no id:99"), 1);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "recover timer no id:99"), 1);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "pause timer no id:98"), 1);
    EXPECT_EQ(CountType(engine::LogType::Error), 3);
}

TEST_F(TimerManagerTest, PausedTimerKeepsItsDueTimeAndFiresAfterRecovery) {
    int fired = 0;
    int id = tm().CallActionDelta([&] { ++fired; }, 0.5f, 1, 0);
    tm().PauseAllTimer();
    RunUntil(2);
    EXPECT_EQ(fired, 0);
    // The due time of 0.5 s passed during the pause, so the next pass fires it at once instead of
    // waiting a further half second.
    tm().RecoverTimer(id);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, CallbackChangesShowAtTheNextPassAndErrorsDoNotStopIt) {
    std::vector<char> order;
    // Captured by reference because the first callback is built before the timer it deletes has an
    // id.
    int victim = 0;
    tm().CallActionDelta(
        [&] {
            order.push_back('a');
            tm().CallActionDelta([&] { order.push_back('n'); }, 0, 1, -1);  // due, but not in this pass
            tm().DeleteTimer(victim);
            throw std::runtime_error("boom");
        },
        0.1f, 1, 0);
    victim = tm().CallActionDelta([&] { order.push_back('v'); }, 0.1f, 1, 0);
    tm().CallActionDelta([&] { order.push_back('c'); }, 0.1f, 1, 0);
    while (order.empty()) Step();
    // All three were due in the same pass. The delete acts at once, so v is skipped, while the
    // added timer waits for the next pass, and the exception is logged without keeping c from
    // running.
    EXPECT_EQ(order, (std::vector<char>{'a', 'c'}));
    EXPECT_EQ(CountLogs(engine::LogType::Error, "boom\n"), 1);
    Step();
    EXPECT_EQ(order, (std::vector<char>{'a', 'c', 'n'}));
}

TEST_F(TimerManagerTest, TimersMayBeAddedFromAnotherThreadWhilePassesRun) {
    std::atomic<int> fired{0};
    std::atomic<bool> done{false};
    std::vector<int> ids(500);
    std::thread adder([&] {
        for (int& id : ids) id = tm().CallActionDelta([&] { ++fired; }, 0, 1, -1);
        done = true;
    });
    while (!done) tm().DoUpdate();
    adder.join();
    // Timers added after the last pass of the loop are still waiting, and this pass collects them.
    tm().DoUpdate();
    EXPECT_EQ(fired.load(), 500);
    for (int id : ids) EXPECT_GT(id, 0);
}

}  // namespace
