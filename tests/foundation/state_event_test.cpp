/*
 * Tests a static list of timed actions that a host object works through once a frame. An entry
 * runs when its game time has come; one with a condition is asked again until it answers true, and
 * then it is dropped. Several tests change the list from inside a running action, because the pass
 * must cope with entries appearing and disappearing under it. The list outlives a test, so it is
 * cleared both before and after.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/events/state_event.h"
#include "tests/foundation/engine_fixture.h"

using foundation::StateEvent;

namespace {

class StateEventTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StateEvent::RemoveAllEvent();
    }
    void TearDown() override {
        // The actions refer to this fixture and to test locals, so none may be left to run after
        // they are gone.
        StateEvent::RemoveAllEvent();
        EngineFixture::TearDown();
    }
    std::vector<std::string> seen;
};

TEST_F(StateEventTest, HostIsAPersistentObjectNamedEvent) {
    StateEvent::AddEvent(1.0f, [] {});
    engine::GameObject* host = engine::GameObject::Find("Event");
    ASSERT_NE(host, nullptr);
    // Surviving a scene load is what keeps waiting entries from being lost with the scene.
    EXPECT_TRUE(host->keptOnLoad());
}

TEST_F(StateEventTest, IdsCountUpFromTheCounter) {
    int a = StateEvent::AddEvent(1.0f, [] {});
    int b = StateEvent::AddEvent("named", 1.0f, [] {});
    // Named and unnamed entries draw their ids from the same counter.
    EXPECT_EQ(b, a + 1);
}

TEST_F(StateEventTest, DueEntriesRunInOrderInOnePassWithoutSkipping) {
    StateEvent::AddEvent(0.0f, [&] { seen.push_back("a"); });
    StateEvent::AddEvent(0.0f, [&] { seen.push_back("b"); });
    // Sits between due entries on purpose. Taking out a and b shifts the rest forward, and c must
    // still be reached in the same pass.
    StateEvent::AddEvent(5.0f, [&] { seen.push_back("later"); });
    StateEvent::AddEvent(0.0f, [&] { seen.push_back("c"); });
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(StateEvent::Count(), 1);
}

TEST_F(StateEventTest, RunsWhenItsGameTimeHasCome) {
    Step();
    double added = engine::Time::time();
    double ranAt = -1;
    StateEvent::AddEvent(0.5f, [&] { ranAt = engine::Time::time(); });
    Step(40);
    ASSERT_GE(ranAt, 0);
    EXPECT_GE(ranAt, added + 0.5);
    // The action runs on the first frame at or after the due time, so it is at most one frame of
    // 1/60 s late. The extra 1e-6 allows for rounding.
    EXPECT_LT(ranAt, added + 0.5 + 1.0 / 60 + 1e-6);
}

TEST_F(StateEventTest, ConditionIsAskedEveryFrameUntilTrue) {
    int asked = 0;
    // The fourth question is the first to get a true answer. Two frames ask twice, and the next
    // five ask just twice more, because the entry is then gone.
    StateEvent::AddEvent(0.0f, [&] { return ++asked == 4; });
    Step(2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(StateEvent::Count(), 1);  // time alone never removes it
    Step(5);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(StateEvent::Count(), 0);
}

TEST_F(StateEventTest, ObjectArgumentReachesItsAction) {
    std::string got;
    StateEvent::AddEvent<std::string>(
        0.0f, [&](const std::string& s) { got = s; }, std::string("payload"));
    Step();
    EXPECT_EQ(got, "payload");
}

TEST_F(StateEventTest, EntryAddedByARunningActionIsReachedInTheSamePass) {
    StateEvent::AddEvent(0.0f, [&] {
        seen.push_back("outer");
        // Due at once, and added while the pass is under way. The pass must take in the grown list
        // and not the length it had at the start.
        StateEvent::AddEvent(0.0f, [&] { seen.push_back("inner"); });
    });
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(StateEventTest, RemovalFromInsideAPassTakesEffectAtOnce) {
    // Captured by reference, because the first action is written before the victim has its id. It
    // is filled in before the step runs.
    int victim = 0;
    StateEvent::AddEvent(0.0f, [&] {
        seen.push_back("first");
        StateEvent::RemoveEvent(victim);
    });
    victim = StateEvent::AddEvent(0.0f, [&] { seen.push_back("victim"); });
    StateEvent::AddEvent(0.0f, [&] { seen.push_back("third"); });
    Step();
    // Two entries leave the list during one call, the running one and the one after it, and the
    // third must still get its turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(StateEvent::Count(), 0);
}

TEST_F(StateEventTest, RemoveByIdNameAndAll) {
    int keep = StateEvent::AddEvent(0.0f, [&] { seen.push_back("keep"); });
    StateEvent::AddEvent("toast", 0.0f, [&] { seen.push_back("named1"); });
    StateEvent::AddEvent("toast", 0.0f, [&] { seen.push_back("named2"); });
    int dropped = StateEvent::AddEvent(0.0f, [&] { seen.push_back("dropped"); });
    StateEvent::RemoveEvent(dropped);
    // An unknown id is ignored and leaves the other entries alone.
    StateEvent::RemoveEvent(123456);  // no entry holds it
    // Removes both entries that share the name, not just the first.
    StateEvent::CleanEvent("toast");
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"keep"}));
    (void)keep;
    StateEvent::AddEvent(0.0f, [&] { seen.push_back("cleared"); });
    StateEvent::RemoveAllEvent();
    Step();
    // The one entry is the earlier "keep", so the cleared action did not run.
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
