// Shared fixture of the box tests: a headless application on the stepped clock, the SDK root and
// event system, the sandbox reward server on a free loopback port (with a config patch per test)
// and a desktop login against it, the captured engine log and the recording audio log.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sandbox/server.h"
#include "sdk/core/sdk_gaming.h"
#include "sdk/features/framework/sdk_view_life_listener.h"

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

class BoxesTest : public ::testing::Test {
protected:
    /// Sandbox settings of this test (a JSON merge patch over the default config).
    virtual std::string ServerPatch() const { return "{}"; }
    /// The sandbox's clock (ms since the epoch); empty: the system clock.
    virtual std::function<int64_t()> ServerClock() { return {}; }
    /// Pixels for screenshots; flow tests draw nothing.
    virtual bool WantsPixels() const { return false; }

    void SetUp() override;
    void TearDown() override;

    /// Runs frames until done() holds, waiting on the web client (never sleeping) while requests
    /// are in flight. False when maxFrames ran out first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    void Step(int frames) { app->Step(frames); }
    /// Steps the frames of this many seconds of game time.
    void StepSeconds(double seconds);
    /// Logs in at the sandbox server through the desktop bridge (coin accounts refreshed).
    void Login();
    /// A press and release on the object's centre, as a finger would.
    void Tap(engine::GameObject* target);

    /// The reward view of a scene type when it exists and is shown.
    engine::GameObject* ShownView(sdk::SceneType type);
    /// A named child of a shown view ("content/openBtn").
    engine::GameObject* ViewPart(sdk::SceneType type, const std::string& path);

    /// Captured engine log.
    std::string LogText() const;
    bool Logged(const std::string& part) const { return LogText().find(part) != std::string::npos; }
    int CountLogged(const std::string& part) const;
    /// Clips the recording audio backend played since the test began.
    std::vector<std::string> PlayedClips() const;

    /// The gameCode of every finished request the SDK sent, in order.
    std::vector<std::string> FinishedCodes() const;
    /// Today's plays of a game code as the server counts them (a start request of our own).
    int ServerPlaysToday(const std::string& gameCode);

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<sandbox::Server> server;
    sdk::SDKGaming* gaming = nullptr;
    std::filesystem::path dataDir;
    /// The balances the SDK announced (sysCode, amount), in order.
    std::vector<std::pair<std::string, double>> balances;

private:
    engine::LogSubscription logSubscription_ = 0;
    std::vector<std::string> log_;
};

}  // namespace boxes_test
