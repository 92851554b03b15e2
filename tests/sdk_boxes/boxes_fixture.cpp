#include "tests/sdk_boxes/boxes_fixture.h"

#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "foundation/events/event_ma.h"
#include "sdk/core/frame_const.h"
#include "sdk/core/lumo_sdk.h"
#include "sdk/core/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_hooks.h"
#include "sdk/core/sdk_tool.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server_envelope.h"
#include "sdk/features/ads/platform_util_desktop_ads.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/framework/sdk_res_config.h"
#include "sdk/features/framework/sdk_ui_manager.h"
#include "sdk/features/register_features.h"
#include "sdk/features/settlement/settlement_model.h"

namespace boxes_test {

void BoxesTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    logSubscription_ =
        engine::Log::Subscribe([this](const engine::LogEntry& e) { log_.push_back(e.message); });
    dataDir = std::filesystem::temp_directory_path() /
              ("br-boxes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::Files::SetDataDir(dataDir.string());
    engine::Settings::Reload();
    // Textures cached by an earlier application point at its destroyed renderer.
    engine::Resources::ClearCache();

    engine::AppOptions options;
    options.headless = true;
    options.steppedClock = true;
    options.headlessPixels = WantsPixels();
    options.width = 540;
    options.height = 960;
    app = std::make_unique<engine::Application>(options);
    ASSERT_TRUE(app->ok());
    engine::RegisterEngineComponents();
    sdk::RegisterFeatureComponents();
    sdk::RegisterBoxComponents();
    sdk::InstallFeatureHooks();
    engine::Audio::ClearLog();

    // Every SDK singleton starts as in a fresh process.
    sdk::SDKConfig::Reload();
    sdk::SDKResConfig::Use(std::nullopt);
    sdk::FrameConst::ResetLogin();
    sdk::ScoreInfoSys::Reset();
    sdk::SecretMask::ForgetAll();
    sdk::SDKTool::Backoff().Clear();
    sdk::SDKUIManager::Instance().ResetForTests();
    sdk::SettlementModel::ResetForTests();
    sdk::PopupBoxModel::Instance() = sdk::PopupBoxModel();
    sdk::BubbleModel::Instance() = sdk::BubbleModel();
    sdk::FloatModel::Instance() = sdk::FloatModel();
    sdk::SDKHooks::autoShowOfflineBox = nullptr;
    sdk::SDKHooks::autoShowSignIn = nullptr;
    foundation::EventMa::Clear();
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktopAds>());

    // One request per connection, so stopping never waits for an idle kept-alive connection.
    nlohmann::json patch = nlohmann::json::parse(ServerPatch());
    patch.merge_patch({{"server", {{"keepAliveMaxCount", 1}}}});
    sandbox::ServerOptions serverOptions;
    serverOptions.configPatch = patch.dump();
    serverOptions.clockMs = ServerClock();
    server = std::make_unique<sandbox::Server>(std::move(serverOptions));
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));

    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
    sdk::ScoreInfoSys::AddScoreSyncListener(
        [this](const std::string& sysCode, double amount) { balances.emplace_back(sysCode, amount); });
}

void BoxesTest::TearDown() {
    sdk::SDKUIManager::Instance().ResetForTests();
    app.reset();
    server.reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    engine::Log::Unsubscribe(logSubscription_);
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEchoToStderr(true);
}

bool BoxesTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        app->Step(1);
    }
    return done();
}

void BoxesTest::StepSeconds(double seconds) {
    app->Step(int(seconds * 60 + 0.5));
}

void BoxesTest::Login() {
    bool answered = false, ok = false;
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { answered = ok = true; }, [&] { answered = true; },
                          true);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(ok) << LogText();
    // The coin refresh announces both accounts.
    ASSERT_TRUE(StepUntil([&] { return balances.size() >= 2; })) << LogText();
    balances.clear();
}

void BoxesTest::Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    auto* canvas = target->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 screen = canvas->rootCanvas()->WorldToScreen(target->transform()->position());
    engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
    app->Step(1);
    engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
    app->Step(1);
}

engine::GameObject* BoxesTest::ShownView(sdk::SceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    return ui.IsShow(type) ? ui.GetView(type) : nullptr;
}

engine::GameObject* BoxesTest::ViewPart(sdk::SceneType type, const std::string& path) {
    engine::GameObject* view = ShownView(type);
    if (!view) return nullptr;
    engine::Transform* part = view->transform()->Find(path);
    return part ? part->gameObject() : nullptr;
}

std::string BoxesTest::LogText() const {
    std::string all;
    for (const std::string& line : log_) all += line + "\n";
    return all;
}

int BoxesTest::CountLogged(const std::string& part) const {
    int n = 0;
    for (const std::string& line : log_)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> BoxesTest::PlayedClips() const {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& e : engine::Audio::log())
        if (e.kind != engine::AudioEvent::Kind::Stop) clips.push_back(e.clip);
    return clips;
}

std::vector<std::string> BoxesTest::FinishedCodes() const {
    static const std::regex kCode(R"re(/api/game/finished ,参数=\{"data":\{"gameCode":"([A-Za-z_]+)"\}\})re");
    std::vector<std::string> codes;
    std::smatch m;
    for (const std::string& line : log_)
        if (std::regex_search(line, m, kCode)) codes.push_back(m[1]);
    return codes;
}

int BoxesTest::ServerPlaysToday(const std::string& gameCode) {
    bool done = false;
    std::string answer;
    const std::string body = nlohmann::json{{"data", {{"gameCode", gameCode}}}}.dump();
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/start", body,
        [&](const std::string& text) {
            answer = text;
            done = true;
        },
        [&](const std::string&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    sdk::ServerEnvelope envelope;
    if (!sdk::ParseEnvelope(answer, envelope) || !envelope.ok()) {
        ADD_FAILURE() << "start of " << gameCode << " failed: " << answer;
        return -1;
    }
    const nlohmann::json* ads = envelope.DataMember("ads");
    return ads ? ads->value("currentLevel", -1) : -1;
}

}  // namespace boxes_test
