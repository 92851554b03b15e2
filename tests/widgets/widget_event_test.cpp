/*
 * Checks how WidgetEvent runs and drops its listeners, including when a callback changes or
 * destroys the event during Invoke. Callbacks write to locals captured by reference, which the
 * expectations read once Invoke returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/widget_event.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(WidgetEventTest, ListenersRunInOrderAndTokensRemoveOne) {
    WidgetEvent<int> ev;
    std::vector<int> calls;
    // Each entry encodes argument and listener: Invoke(1) gives 11 then 12, and Invoke(2) gives
    // only 22 once a is removed.
    ListenerToken a = ev.AddListener([&](int v) { calls.push_back(v * 10 + 1); });
    ev.AddListener([&](int v) { calls.push_back(v * 10 + 2); });
    ev.Invoke(1);
    ev.RemoveListener(a);
    ev.Invoke(2);
    ev.RemoveListener(a);  // twice is harmless
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(ev.AddListener(nullptr)) << "an empty callback gives a null token";
}

TEST(WidgetEventTest, ChangesDuringInvokeAreSafe) {
    WidgetEvent<> ev;
    int first = 0, second = 0, added = 0;
    // Declared before the first listener so its lambda can capture it by reference; it is filled
    // in before Invoke reads it.
    ListenerToken secondToken;
    ev.AddListener([&] {
        ++first;
        ev.RemoveListener(secondToken);    // removed before it runs
        ev.AddListener([&] { ++added; });  // waits for the next Invoke
    });
    secondToken = ev.AddListener([&] { ++second; });
    ev.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    // This pass adds another listener too, yet added ends at 1 because only the earlier one runs.
    ev.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(WidgetEventTest, OwnerDestroyedInsideACallbackStopsTheLoop) {
    auto ev = std::make_unique<WidgetEvent<>>();
    int later = 0;
    // Frees the event while its own Invoke is still on the stack, so the loop must not touch
    // members afterwards.
    ev->AddListener([&] { ev.reset(); });
    ev->AddListener([&] { ++later; });
    ev->Invoke();
    EXPECT_EQ(ev, nullptr);
    EXPECT_EQ(later, 0);
}

}  // namespace
