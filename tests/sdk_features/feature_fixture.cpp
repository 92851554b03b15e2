/*
 * Brings up a headless engine with the SDK's features installed and, on request, a sandbox server
 * with a logged-in player. Setup runs from the base fixture through the desktop ad bridge and the
 * event system to the SDK root. The server waits for StartServerAndLogin, so a test can change
 * settings or the config patch first.
 */
#include "tests/sdk_features/feature_fixture.h"

#include "engine/core/game_object.h"
#include "engine/effects/effects_components.h"
#include "engine/engine_components.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/install_features.h"

namespace feature_test {

test_support::HeadlessOptions FeatureTest::Options() const {
    return {.dataFolderPrefix = "br-sdkfeat",
            .application = true,
            .pixels = WantPixels(),
            .install =
                [] {
                    engine::RegisterEngineComponents();
                    engine::RegisterEffectsComponents();
                    sdk::InstallFeatures();
                },
            .sandbox = false,
            .sandboxPatch = {}};
}

void FeatureTest::SetUp() {
    HeadlessFixture::SetUp();
    // A fatal assertion in the base setup only leaves that function, so without this return the
    // SDK root would be built on a half-started application.
    if (HasFatalFailure()) return;
    sdk::PlatformUtilDesktopAds::Install();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
}

void FeatureTest::StartServerAndLogin() {
    ASSERT_TRUE(StartSandbox(ConfigPatch()));
    sdk::FrameConst::SetServerBaseUrls(SandboxUrl());
    bool done = false, ok = false;
    // Success sets both flags and failure only done, so the wait ends either way and ok tells the
    // two apart.
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { done = ok = true; }, [&] { done = true; }, false);
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    ASSERT_TRUE(ok) << "login against the sandbox failed";
}

engine::GameObject* FeatureTest::Find(engine::GameObject* root, const char* path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::string FeatureTest::Screenshot(const std::string& name) {
    const std::string path = name + ".png";
    EXPECT_TRUE(app->Screenshot(path));
    return std::filesystem::absolute(path).string();
}

}  // namespace feature_test
