// Shared fixture of the reward feature tests: a headless application with real pixels on the
// stepped clock, the SDK root, the feature components, the desktop bridge with its tester
// switches, a sandbox reward server on loopback and a logged-in player.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sandbox/server.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace engine::ui {
class EventSystem;
}

namespace feature_test {

/// A listener that writes each call down, in order.
class RecordingListener : public sdk::SDKViewLifeListener {
public:
    std::vector<std::string> calls;
    void OnShow() override { calls.push_back("OnShow"); }
    void OnOpen() override { calls.push_back("OnOpen"); }
    void OnFail(const std::string& error) override { calls.push_back("OnFail:" + error); }
    void OnHide() override { calls.push_back("OnHide"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Real pixels (the software device) for screenshots; other tests draw nothing, which keeps
    /// them fast (a full reward screen costs about 30 ms a frame in software).
    virtual bool WantPixels() const { return false; }
    /// JSON merge patch over the sandbox's default config (none by default).
    virtual std::string ConfigPatch() const { return {}; }
    /// Starts the sandbox server and logs in through the desktop bridge.
    void StartServerAndLogin();

    /// Runs frames until done() holds, blocking on the web client (never sleeping) while requests
    /// are in flight. False when maxFrames ran out first.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);
    void Frames(int n);
    /// A press and release at the centre of the object's rect, one frame each.
    void Tap(engine::GameObject* target);
    /// The object at a path below a view's root, or null.
    engine::GameObject* Find(engine::GameObject* root, const char* path);

    std::vector<std::string> LogLines();
    /// How many captured log lines contain part.
    int CountLogged(const std::string& part);
    bool Logged(const std::string& part) { return CountLogged(part) > 0; }
    /// Requests the server has answered for this path so far.
    int ServerRequests(const std::string& path);

    /// Writes the last frame to a PNG beside the test binary and returns its path.
    std::string Screenshot(const std::string& name);

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<sandbox::Server> server;
    sdk::SDKGaming* gaming = nullptr;
    engine::ui::EventSystem* events = nullptr;
    std::filesystem::path dataDir;

private:
    engine::LogSubscription logSubscription_ = 0;
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::vector<std::string> serverLog_;
};

}  // namespace feature_test
