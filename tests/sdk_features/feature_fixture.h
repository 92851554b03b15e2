// Shared fixture of the reward feature tests: the headless fixture (an application on the stepped
// clock, real pixels when asked), the SDK root, the feature components, the desktop bridge with its tester
// switches, a sandbox reward server on loopback and a logged-in player.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/ui/sdk_view_life_listener.h"
#include "tests/support/headless_fixture.h"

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

class FeatureTest : public test_support::HeadlessFixture {
protected:
    test_support::HeadlessOptions Options() const override;
    void SetUp() override;

    /// Real pixels (the software device) for screenshots; other tests draw nothing, which keeps
    /// them fast (a full reward screen costs about 30 ms a frame in software).
    virtual bool WantPixels() const { return false; }
    /// JSON merge patch over the sandbox's default config (none by default).
    virtual std::string ConfigPatch() const { return {}; }
    /// Starts the sandbox server and logs in through the desktop bridge.
    void StartServerAndLogin();

    /// The object at a path below a view's root, or null.
    engine::GameObject* Find(engine::GameObject* root, const char* path);
    /// Requests the server has answered for this path so far.
    int ServerRequests(const std::string& path) { return SandboxRequests(path); }

    /// Writes the last frame to a PNG beside the test binary and returns its path.
    std::string Screenshot(const std::string& name);

    sdk::SDKGaming* gaming = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

}  // namespace feature_test
