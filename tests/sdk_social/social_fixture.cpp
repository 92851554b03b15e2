/*
 * Brings up a headless application with the SDK installed and signs it in to a sandbox server, so
 * that social tests can drive real views. Options supplies the installers and the test's server
 * patch, and SetUp adds the event system and the SDK root once the base fixture is running. Login
 * comes after that and before views are opened, while ShownView and ViewPart look up what is on
 * screen.
 */
#include "tests/sdk_social/social_fixture.h"

#include "engine/engine_components.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/install_features.h"
#include "sdk/social/install_social.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace social_test {

test_support::HeadlessOptions SocialTest::Options() const {
    return {.dataFolderPrefix = "br-social",
            .application = true,
            .pixels = WantsPixels(),
            .install =
                [] {
                    engine::RegisterEngineComponents();
                    sdk::InstallFeatures();
                    sdk::InstallSocialModules();
                },
            .sandbox = true,
            .sandboxPatch = ServerPatch()};
}

void SocialTest::SetUp() {
    HeadlessFixture::SetUp();
    // A fatal failure in the base leaves that function only, so it is checked here before the
    // sandbox address is used.
    if (HasFatalFailure() || HasFailure()) return;
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktopAds>());
    // Has to be set before Login, which sends its requests to this address.
    sdk::FrameConst::SetServerBaseUrls(SandboxUrl());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
    // The daily sign-in and offline box would open over the screen after the login.
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
}

void SocialTest::Login() {
    // Failure sets answered alone, so the wait ends either way and ok tells the outcome.
    bool answered = false, ok = false;
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { answered = ok = true; }, [&] { answered = true; },
                          false);
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    ASSERT_TRUE(ok) << LogText();
}

void SocialTest::StepSeconds(double seconds) {
    // 60 frames a second, rounded to the nearest frame: 1.5 seconds gives 90.
    app->Step(int(seconds * 60 + 0.5));
}

engine::GameObject* SocialTest::ShownView(sdk::ExtendsSceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    // A view can be in the dictionary and yet be hidden.
    if (!ui.IsShow(type)) return nullptr;
    auto it = ui.extendsViewDic.find(type);
    return it == ui.extendsViewDic.end() ? nullptr : it->second.get();
}

engine::GameObject* SocialTest::ViewPart(sdk::ExtendsSceneType type, const std::string& path) {
    engine::GameObject* view = ShownView(type);
    if (!view) return nullptr;
    engine::Transform* part = view->transform()->Find(path);
    return part ? part->gameObject() : nullptr;
}

}  // namespace social_test
