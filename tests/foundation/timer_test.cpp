/*
 * Checks the named and unnamed delays of the static Timer class on the game clock. Init ties it to
 * a component, here an empty Host, and pending waits end when that component's object is
 * destroyed. A name holds at most one wait, so scheduling it again replaces the earlier one.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/util/timer.h"
#include "tests/foundation/engine_fixture.h"

using foundation::Timer;

namespace {

class Host : public engine::Component {};

class TimerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("overlay")->AddComponent<Host>();
        Timer::Init(host);
    }
    // Runs frames until the game clock has passed t.
    void RunUntil(double t) {
        while (engine::Time::time() < t) Step();
    }
    Host* host = nullptr;
};

TEST_F(TimerTest, SameNameTwiceRunsOnlyTheSecondOneSecondAfterIt) {
    std::vector<int> ran;
    double secondCall = -1, ranAt = -1;
    Timer::Schedule("tip", 1.0f, [&] { ran.push_back(1); });
    RunUntil(0.5);
    secondCall = engine::Time::time();
    // Replaces the first wait, so the new one is due at about 1.5 s and the old one, due at 1.0 s,
    // must stay silent.
    Timer::Schedule("tip", 1.0f, [&] {
        ran.push_back(2);
        ranAt = engine::Time::time();
    });
    RunUntil(3);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_GE(ranAt, secondCall + 1.0);
    EXPECT_LT(ranAt, secondCall + 1.0 + 1.0 / 60 + 1e-6);
    EXPECT_FALSE(Timer::IsScheduled("tip"));
}

TEST_F(TimerTest, StopScheduleCancelsAndUnnamedOnesRun) {
    int named = 0, plain = 0;
    Timer::Schedule("x", 0.1f, [&] { ++named; });
    Timer::Schedule(0.1f, [&] { ++plain; });
    EXPECT_TRUE(Timer::IsScheduled("x"));
    Timer::StopSchedule("x");
    Timer::StopSchedule("never");
    RunUntil(0.5);
    EXPECT_EQ(named, 0);
    EXPECT_EQ(plain, 1);
}

TEST_F(TimerTest, ATaskMayScheduleItsOwnNameAgain) {
    int runs = 0;
    // Holds a reference to itself, so it has to outlive the frames that run it. The name can be
    // taken again while its task runs; three runs end near 0.3 s.
    std::function<void()> again = [&] {
        if (++runs < 3) Timer::Schedule("loop", 0.1f, again);
    };
    Timer::Schedule("loop", 0.1f, again);
    RunUntil(1);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimerTest, WaitsEndWithTheirHost) {
    int runs = 0;
    Timer::Schedule("h", 0.1f, [&] { ++runs; });
    engine::Destroy(host->gameObject());
    RunUntil(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Timer::IsScheduled("h"));
}

}  // namespace
