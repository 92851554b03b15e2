/*
 * Runs coroutines on a host component and checks on which frame each wait ends and when a task is
 * destroyed. StartCoroutine runs the body up to its first wait; after that, frames stepped by the
 * fixture resume it. The coroutines report through pointers to the test's locals, which must
 * outlive them. Tasks end by finishing, by being stopped, or when their host is destroyed or
 * deactivated.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "test_support.h"

using namespace engine;

namespace {

// Empty on purpose: it just owns the coroutines.
class Host : public Component {};

class TaskTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

Task WaitThenMark(float seconds, int* frameSeen) {
    co_await WaitForSeconds{seconds};
    *frameSeen = Time::frameCount();
}

TEST_F(TaskTest, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
    int seen = -1;
    host->StartCoroutine(WaitThenMark(1.0f, &seen));
    Frames(59);
    EXPECT_EQ(seen, -1);
    Frames(2);
    // One second is 60 steps of 1/60, but the rounded sum may fall just short, which costs one
    // more frame.
    EXPECT_TRUE(seen == 60 || seen == 61) << seen;
}

Task Steps(std::vector<std::string>* log, bool* flag) {
    log->push_back("start");
    co_await NextFrame{};
    log->push_back("next:" + std::to_string(Time::frameCount()));
    // A local of the coroutine, so the predicate stays alive while the task is suspended.
    const std::function<bool()> raised = [flag] { return *flag; };
    co_await WaitUntil{raised};
    log->push_back("until:" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    log->push_back("eof:" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, RunsToFirstWaitAtOnceThenFrameByFrame) {
    std::vector<std::string> log;
    bool flag = false;
    auto h = host->StartCoroutine(Steps(&log, &flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "next:1");
    Frames(3);
    // The flag is still false, so three more frames add nothing. The next frame is number 5, as
    // "until:5" expects.
    EXPECT_EQ(log.size(), 2u);
    flag = true;
    Frames(1);
    // The condition is seen and the end-of-frame wait passes in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next:1", "until:5", "eof:5"}));
    EXPECT_FALSE(h.IsRunning());
}

Task Inner(std::vector<int>* out) {
    out->push_back(1);
    co_await WaitForSeconds{0.1f};
    out->push_back(2);
}

Task Outer(std::vector<int>* out) {
    // The inner task must finish before the next line runs, which keeps 3 behind 1 and 2.
    co_await Inner(out);
    out->push_back(3);
    co_await Inner(out);
    out->push_back(4);
}

TEST_F(TaskTest, NestedTasksRunInsideTheirCaller) {
    std::vector<int> out;
    host->StartCoroutine(Outer(&out));
    Frames(20);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 1, 2, 4}));
}

// Lives inside a coroutine that does not end by itself, so its destructor shows when the task's
// locals are destroyed.
struct Tracker {
    bool* destroyed;
    ~Tracker() { *destroyed = true; }
};

Task Forever(bool* destroyed, int* ticks) {
    Tracker t{destroyed};
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(TaskTest, TaskDiesWithHostAndWithDeactivation) {
    bool destroyed = false;
    int ticks = 0;
    host->StartCoroutine(Forever(&destroyed, &ticks));
    Frames(3);
    // One tick comes from StartCoroutine itself and three from the frames.
    EXPECT_EQ(ticks, 4);
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_TRUE(destroyed) << "locals are destroyed with the task";
    EXPECT_EQ(Tasks::Count(), 0u);

    auto* h2 = GameObject::Create("h2")->AddComponent<Host>();
    bool d2 = false;
    int t2 = 0;
    h2->StartCoroutine(Forever(&d2, &t2));
    h2->gameObject()->SetActive(false);
    // Deactivation ends the task at once, without a frame, so its tick count stays at 1.
    EXPECT_TRUE(d2);
    Frames(2);
    EXPECT_EQ(t2, 1);
}

Task DestroyOwnHost(Host* h, bool* after) {
    co_await NextFrame{};
    DestroyImmediate(h->gameObject());
    *after = true;  // code after its host died still finishes this step safely
    co_await NextFrame{};
    *after = false;
}

TEST_F(TaskTest, TaskThatDestroysItsHostStopsSafely) {
    bool after = false;
    host->StartCoroutine(DestroyOwnHost(host, &after));
    // The host dies in the first frame. A task that outlived it would set the flag back to false
    // in the second.
    Frames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(Tasks::Count(), 0u);
}

Task TimedBoth(int* scaled, int* real) {
    co_await WaitForSecondsRealtime{0.5f};
    *real = Time::frameCount();
    co_await WaitForSeconds{0.5f};
    *scaled = Time::frameCount();
}

TEST_F(TaskTest, TimeScaleStopsScaledWaitsOnly) {
    int scaled = -1, real = -1;
    Time::SetTimeScale(0);
    host->StartCoroutine(TimedBoth(&scaled, &real));
    Frames(40);
    // Real time runs on at scale 0, so 0.5 seconds takes 30 frames, or 31 with rounding. The
    // scaled wait then starts and gets no time.
    EXPECT_GE(real, 30);
    EXPECT_LE(real, 31);
    EXPECT_EQ(scaled, -1);
    Time::SetTimeScale(1);
    Frames(40);
    EXPECT_GT(scaled, real);
}

TEST_F(TaskTest, StopByHandle) {
    bool destroyed = false;
    int ticks = 0;
    auto h = host->StartCoroutine(Forever(&destroyed, &ticks));
    EXPECT_TRUE(h.IsRunning());
    // Stopping destroys the coroutine's locals before the call returns.
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(destroyed);
}

}  // namespace
