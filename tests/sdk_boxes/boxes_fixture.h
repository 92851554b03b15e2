// Shared fixture of the box tests: the headless fixture (an application on the stepped clock), the SDK root
// and event system, the sandbox reward server on a free loopback port (with a config patch per test) and a
// desktop login against it, the captured engine log and the recording audio log.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/sdk_view_life_listener.h"
#include "tests/support/headless_fixture.h"

namespace boxes_test {

/// Every call a view's life listener heard, in order ("OnShow", "OnFail:<error>" ...).
class RecordingListener : public sdk::SDKViewLifeListener {
public:
    std::vector<std::string> calls;
    void OnShow() override { calls.push_back("OnShow"); }
    void OnOpen() override { calls.push_back("OnOpen"); }
    void OnFail(const std::string& error) override { calls.push_back("OnFail:" + error); }
    void OnHide() override { calls.push_back("OnHide"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

class BoxesTest : public test_support::HeadlessFixture {
protected:
    /// Sandbox settings of this test (a JSON merge patch over the default config).
    virtual std::string ServerPatch() const { return "{}"; }
    /// The sandbox's clock (ms since the epoch); empty: the system clock.
    virtual std::function<int64_t()> ServerClock() const { return {}; }
    /// Pixels for screenshots; flow tests draw nothing.
    virtual bool WantsPixels() const { return false; }

    test_support::HeadlessOptions Options() const override;
    void SetUp() override;

    /// FramesUntil and Frames under the names these tests use.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        return FramesUntil(done, maxFrames);
    }
    void Step(int frames) { Frames(frames); }
    /// Steps the frames of this many seconds of game time.
    void StepSeconds(double seconds);
    /// Logs in at the sandbox server through the desktop bridge (coin accounts refreshed).
    void Login();

    /// The reward view of a scene type when it exists and is shown.
    engine::GameObject* ShownView(sdk::SceneType type);
    /// A named child of a shown view ("content/openBtn").
    engine::GameObject* ViewPart(sdk::SceneType type, const std::string& path);

    /// Clips the recording audio backend played since the test began.
    std::vector<std::string> PlayedClips() const;

    /// The gameCode of every finished request the SDK sent, in order.
    std::vector<std::string> FinishedCodes();
    /// Today's plays of a game code as the server counts them (a start request of our own).
    int ServerPlaysToday(const std::string& gameCode);
    /// A request of our own with the player's authorization; the answer's envelope.
    sdk::ServerEnvelope Post(const std::string& url, const std::string& body);

    sdk::SDKGaming* gaming = nullptr;
    /// The balances the SDK announced (sysCode, amount), in order.
    std::vector<std::pair<std::string, double>> balances;
};

}  // namespace boxes_test
