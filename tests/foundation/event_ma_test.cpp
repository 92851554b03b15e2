/*
 * Tests the static event registry, which maps an integer id to handlers and calls them in
 * registration order. The first handler under an id fixes its argument types, and later handlers
 * and notifications must match them. A handler may belong to an engine object, and is dropped at
 * the first delivery after that object is destroyed. The registry outlives a test, so the fixture
 * clears it before and after.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/events/event_ma.h"
#include "tests/foundation/engine_fixture.h"

using foundation::EventMa;

namespace {

// The class passes itself as the template argument, so each event type gets a base of its own and
// with it an id of its own.
struct CoinEvent : foundation::EventClass<CoinEvent> {};
struct GoldEvent : foundation::EventClass<GoldEvent> {};

class Listener : public engine::Component {
public:
    std::vector<float> got;
    void OnCoin(float v) { got.push_back(v); }
};

class EventMaTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventMa::Clear();
    }
    void TearDown() override {
        // Many handlers capture locals of a test body by reference, so none may stay registered
        // once the test is over.
        EventMa::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(EventMaTest, EventClassesHaveDistinctStableIds) {
    int coin = CoinEvent::EventId();
    EXPECT_NE(coin, GoldEvent::EventId());
    EXPECT_EQ(coin, CoinEvent::EventId());
}

TEST_F(EventMaTest, DeliversEveryArityInRegistrationOrder) {
    std::vector<std::string> seen;
    EventMa::Register(1, [&] { seen.push_back("0a"); });
    EventMa::Register(1, [&] { seen.push_back("0b"); });
    EventMa::Register(2, [&](int a) { seen.push_back("1:" + std::to_string(a)); });
    EventMa::Register(3, [&](int a, const std::string& b) { seen.push_back("2:" + std::to_string(a) + b); });
    EventMa::Register(4, [&](int a, float b, bool c) {
        // 2 + int(3.0) gives the 5 in "3:5t".
        seen.push_back("3:" + std::to_string(a + int(b)) + (c ? "t" : "f"));
    });
    EventMa::Register(
        5, [&](int a, int b, int c, int d) { seen.push_back("4:" + std::to_string(a + b + c + d)); });

    EventMa::Notify(1);
    EventMa::Notify(2, 7);
    EventMa::Notify(3, 1, "x");  // a C string reaches a std::string handler
    EventMa::Notify(4, 2, 3.0f, true);
    EventMa::Notify(5, 1, 2, 3, 4);

    EXPECT_EQ(seen, (std::vector<std::string>{"0a", "0b", "1:7", "2:1x", "3:5t", "4:10"}));
}

TEST_F(EventMaTest, UnknownIdDoesNothingAndTwiceRegisteredRunsTwice) {
    EventMa::Notify(99, 1.0f);
    Listener* l = engine::GameObject::Create("l")->AddComponent<Listener>();
    EventMa::Register(CoinEvent::EventId(), l, &Listener::OnCoin);
    EventMa::Register(CoinEvent::EventId(), l, &Listener::OnCoin);
    EventMa::Notify(CoinEvent::EventId(), 2.5f);
    // Registrations are not merged: the same object and method entered twice receive the value
    // twice.
    EXPECT_EQ(l->got, (std::vector<float>{2.5f, 2.5f}));
    EXPECT_EQ(CountType(engine::LogType::Error), 0);
}

TEST_F(EventMaTest, OtherSignatureIsDroppedWithTheLoggedError) {
    int calls = 0;
    // This first handler settles id 7 on a single float, so the int handler below is refused with
    // an error and never counted.
    EventMa::Register(7, [&](float) { ++calls; });
    EventMa::Register(7, [&](int) { ++calls; });
    EXPECT_EQ(EventMa::HandlerCount(7), 1);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "AddEvent == null, id is 7"), 1);
    EventMa::Notify<float>(7, 1);  // explicit types convert the argument
    EXPECT_EQ(calls, 1);
}

TEST_F(EventMaTest, MismatchedNotifyDeliversNothing) {
    int calls = 0;
    EventMa::Register(8, [&](float) { ++calls; });
    // Types are compared exactly, with no conversion: the mismatch logs one error and no handler
    // runs.
    EventMa::Notify(8, 1);  // an int, not a float
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(CountType(engine::LogType::Error), 1);
}

TEST_F(EventMaTest, DestroyedOwnersArePurgedOnTheNextDelivery) {
    int id = GoldEvent::EventId();
    auto* dead = engine::GameObject::Create("old screen");
    Listener* gone = dead->AddComponent<Listener>();
    Listener* live = engine::GameObject::Create("new screen")->AddComponent<Listener>();
    EventMa::Register(id, gone, &Listener::OnCoin);
    EventMa::Register(id, live, &Listener::OnCoin);
    int lambdaCalls = 0;
    // A lambda has no target of its own, so its owner is given as the last argument and ties it to
    // that object's life.
    EventMa::Register(
        id, [&](float) { ++lambdaCalls; }, dead);
    engine::DestroyImmediate(dead);

    EventMa::Notify(id, 3.0f);
    EXPECT_EQ(live->got, (std::vector<float>{3.0f}));
    EXPECT_EQ(lambdaCalls, 0);
    std::string warning = "gateList[i].Target == null, id is " + std::to_string(id);
    // One warning for each dropped handler: the member function and the owned lambda.
    EXPECT_EQ(CountLogs(engine::LogType::Warning, warning), 2);
    EXPECT_EQ(EventMa::HandlerCount(id), 1);

    EventMa::Notify(id, 4.0f);
    EXPECT_EQ(CountLogs(engine::LogType::Warning, warning), 2);  // already dropped
    EXPECT_EQ(live->got.size(), 2u);
}

TEST_F(EventMaTest, UnregisterRemovesOneRegistration) {
    Listener* l = engine::GameObject::Create("l")->AddComponent<Listener>();
    EventMa::Register(10, l, &Listener::OnCoin);
    EventMa::Register(10, l, &Listener::OnCoin);
    int other = 0;
    auto token = EventMa::Register(10, [&](float) { ++other; });
    // Removes one of the two identical registrations, so the listener still gets the value once.
    EventMa::Unregister(10, l, &Listener::OnCoin);
    // A lambda cannot be named again, so it is removed through the handle that Register returned.
    EventMa::Unregister(token);
    EventMa::Notify(10, 1.0f);
    EXPECT_EQ(l->got.size(), 1u);
    EXPECT_EQ(other, 0);
    // This takes the last handler. Removing from an id that has none, as on the next line, does
    // nothing.
    EventMa::Unregister(10, l, &Listener::OnCoin);
    EventMa::Unregister(11, l, &Listener::OnCoin);  // an id without entry
    EXPECT_EQ(EventMa::HandlerCount(10), 0);
    // An emptied entry takes whatever signature comes next.
    EventMa::Register(10, [] {});
    EXPECT_EQ(EventMa::HandlerCount(10), 1);
}

TEST_F(EventMaTest, DeliveryWalksASnapshot) {
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference, and assigned once the
    // second is registered.
    foundation::EventHandler second;
    EventMa::Register(20, [&] {
        seen.push_back("first");
        EventMa::Unregister(second);                             // still runs in this delivery
        EventMa::Register(20, [&] { seen.push_back("late"); });  // only from the next one
        EventMa::Notify(21, 5);                                  // nested delivery
    });
    second = EventMa::Register(20, [&] { seen.push_back("second"); });
    EventMa::Register(21, [&](int v) { seen.push_back("nested" + std::to_string(v)); });

    EventMa::Notify(20);
    // The nested delivery runs to its end inside the first handler, so it comes before "second".
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested5", "second"}));
    seen.clear();
    EventMa::Notify(20);
    // The "late" from the first round runs now. The first handler has just added another, which
    // waits for a third round, so "late" appears once.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested5", "late"}));
}

TEST_F(EventMaTest, ClearRemovesEverything) {
    int calls = 0;
    EventMa::Register(30, [&] { ++calls; });
    EventMa::Clear();
    EventMa::Notify(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
