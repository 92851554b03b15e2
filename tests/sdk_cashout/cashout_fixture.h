// Shared fixture of the cash-out tests: a headless application on the stepped clock, the SDK root
// and event system, the sandbox reward server on a free loopback port (config patch per test,
// which also picks the account's country) and a desktop login against it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sandbox/server.h"
#include "sdk/core/sdk_gaming.h"
#include "sdk/features/framework/view_types.h"

namespace cashout_test {

class CashoutTest : public ::testing::Test {
protected:
    /// Sandbox settings of this test (a JSON merge patch over the default config).
    virtual std::string ServerPatch() const { return "{}"; }
    /// Pixels for screenshots; flow tests draw nothing.
    virtual bool WantsPixels() const { return false; }

    void SetUp() override;
    void TearDown() override;

    /// Runs frames until done() holds, waiting on the web client (never sleeping) while requests
    /// are in flight. False when maxFrames ran out first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900);
    void Step(int frames) { app->Step(frames); }
    /// Steps the frames of this many seconds of game time, waiting for answers in between.
    void StepSeconds(double seconds);
    /// Logs in at the sandbox server through the desktop bridge.
    void Login();
    /// A press and release on the object's centre, as a finger would.
    void Tap(engine::GameObject* target);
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

    std::string LogText() const;
    bool Logged(const std::string& part) const { return LogText().find(part) != std::string::npos; }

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

}  // namespace cashout_test
