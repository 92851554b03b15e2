// Shared fixture of the cash-out tests: the headless fixture (an application on the stepped clock,
// the sandbox reward server on a free loopback port with a config patch per test, which also picks
// the account's country), the SDK root and event system, and a desktop login against it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/scene_types.h"
#include "tests/support/headless_fixture.h"

namespace cashout_test {

class CashoutTest : public test_support::HeadlessFixture {
protected:
    /// Sandbox settings of this test (a JSON merge patch over the default config).
    virtual std::string ServerPatch() const { return "{}"; }
    /// Pixels for screenshots; flow tests draw nothing.
    virtual bool WantsPixels() const { return false; }

    test_support::HeadlessOptions Options() const override;
    void SetUp() override;

    /// FramesUntil and Frames under the names these tests use.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
        return FramesUntil(done, maxFrames);
    }
    void Step(int frames) { Frames(frames); }
    /// Steps the frames of this many seconds of game time, waiting for answers in between.
    void StepSeconds(double seconds);
    /// Logs in at the sandbox server through the desktop bridge.
    void Login();
    /// Press and release on the same frame pair, twice in a row (a double tap).
    void DoubleTap(engine::GameObject* target);

    /// The common view of a type when it exists and is shown.
    engine::GameObject* ShownView(sdk::SceneCommonType type);
    /// A child of a shown common view.
    engine::GameObject* ViewPart(sdk::SceneCommonType type, const std::string& path);

    /// The text of the SDK toast (empty before the first).
    std::string ToastText() const;

    /// An SDK request of our own (POST when body is given, else GET), its envelope as JSON.
    nlohmann::json Post(const std::string& url, const std::string& body);
    nlohmann::json Get(const std::string& url);

    /// How many requests to a path the SDK logged.
    int Requests(const std::string& path) const;
    /// The body of the last logged request to path ("" when none).
    std::string LastBody(const std::string& path) const;

    sdk::SDKGaming* gaming = nullptr;
    /// The balances the SDK announced (sysCode, amount), in order.
    std::vector<std::pair<std::string, double>> balances;
};

}  // namespace cashout_test
