// Shared fixture of the social tests: the headless application on the stepped clock with the SDK root,
// the event system and every SDK module installed, the sandbox reward server on loopback (a config
// patch per test) and a desktop login against it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/ui/sdk_view_life_listener.h"
#include "tests/support/headless_fixture.h"

namespace social_test {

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

class SocialTest : public test_support::HeadlessFixture {
protected:
    /// Sandbox settings of this test (a JSON merge patch over the default config).
    virtual std::string ServerPatch() const { return "{}"; }
    /// Pixels for screenshots; flow tests draw nothing.
    virtual bool WantsPixels() const { return false; }

    test_support::HeadlessOptions Options() const override;
    void SetUp() override;

    /// Logs in at the sandbox server through the desktop bridge.
    void Login();
    /// Steps the frames of this many seconds of game time.
    void StepSeconds(double seconds);

    /// The social view of a scene when it exists and is shown.
    engine::GameObject* ShownView(sdk::ExtendsSceneType type);
    /// A named child of a shown social view ("root/inviteBtn").
    engine::GameObject* ViewPart(sdk::ExtendsSceneType type, const std::string& path);

    sdk::SDKGaming* gaming = nullptr;
};

}  // namespace social_test
