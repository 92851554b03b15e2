#include "tests/sdk_features/feature_fixture.h"

#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/effects/effects_components.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "foundation/events/event_ma.h"
#include "localisation/languages_tool.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/secret_mask.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/platform_util_desktop_ads.h"
#include "sdk/ui/sdk_res_config.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/features/register_features.h"
#include "sdk/ui/settlement_model.h"

namespace feature_test {

void FeatureTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
        std::lock_guard lock(mutex_);
        log_.push_back(e.message);
    });
    dataDir = std::filesystem::temp_directory_path() /
              ("br-sdkfeat-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::Files::SetDataDir(dataDir.string());
    engine::Settings::Reload();

    engine::AppOptions options;
    options.headless = true;
    options.steppedClock = true;
    options.headlessPixels = WantPixels();
    options.width = 540;
    options.height = 960;
    // Textures loaded under an earlier application carry that device's upload state; a fresh
    // device must see them as new.
    engine::Resources::ClearCache();
    app = std::make_unique<engine::Application>(options);
    ASSERT_TRUE(app->ok());
    engine::Camera::main() = engine::Camera{};
    engine::RegisterEngineComponents();
    engine::RegisterEffectsComponents();
    sdk::RegisterFeatureComponents();
    sdk::InstallFeatureHooks();

    sdk::SDKConfig::Reload();
    sdk::FrameConst::ResetLogin();
    sdk::FrameConst::SetServerBaseUrls({}, {});
    sdk::ScoreInfoSys::Reset();
    sdk::SecretMask::ForgetAll();
    sdk::FeatureActions::SetShow(sdk::SceneType::OfflineBox, {});
    sdk::FeatureActions::SetShow(sdk::SceneType::SignIn, {});
    sdk::SDKResConfig::Use(std::nullopt);
    sdk::SDKUIManager::Instance().ResetForTests();
    sdk::SettlementModel::ResetForTests();
    sdk::AdModel::pauseMusic = nullptr;
    sdk::AdModel::resumeMusic = nullptr;
    LanguagesTool::ResetForTests();
    foundation::EventMa::Clear();
    sdk::PlatformUtilDesktopAds::Install();

    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
}

void FeatureTest::TearDown() {
    sdk::SDKUIManager::Instance().ResetForTests();
    app.reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    server.reset();
    engine::Log::Unsubscribe(logSubscription_);
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEchoToStderr(true);
}

void FeatureTest::StartServerAndLogin() {
    sandbox::ServerOptions options;
    // One request per connection, so stopping never waits for an idle kept-alive connection.
    nlohmann::json patch =
        ConfigPatch().empty() ? nlohmann::json::object() : nlohmann::json::parse(ConfigPatch());
    patch["server"]["keepAliveMaxCount"] = 1;
    options.configPatch = patch.dump();
    options.log = [this](const std::string& line) {
        std::lock_guard lock(mutex_);
        serverLog_.push_back(line);
    };
    server = std::make_unique<sandbox::Server>(options);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));
    bool done = false, ok = false;
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { done = ok = true; }, [&] { done = true; }, false);
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    ASSERT_TRUE(ok) << "login against the sandbox failed";
}

bool FeatureTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        app->Step();
    }
    return done();
}

void FeatureTest::Frames(int n) {
    app->Step(n);
}

void FeatureTest::Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    engine::RectTransform* rt = target->rectTransform();
    ASSERT_NE(rt, nullptr);
    auto* canvas = target->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    engine::Vec2 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const engine::Vec2 screen = canvas->rootCanvas()->WorldToScreen(centre);
    engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
    app->Step();
    engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
    app->Step();
}

engine::GameObject* FeatureTest::Find(engine::GameObject* root, const char* path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::vector<std::string> FeatureTest::LogLines() {
    std::lock_guard lock(mutex_);
    return log_;
}

int FeatureTest::CountLogged(const std::string& part) {
    int n = 0;
    for (const std::string& line : LogLines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

int FeatureTest::ServerRequests(const std::string& path) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const std::string& line : serverLog_)
        if (line.find(path) != std::string::npos) ++n;
    return n;
}

std::string FeatureTest::Screenshot(const std::string& name) {
    const std::string path = name + ".png";
    EXPECT_TRUE(app->Screenshot(path));
    return std::filesystem::absolute(path).string();
}

}  // namespace feature_test
