#include "tests/sdk_cashout/cashout_fixture.h"

#include <unistd.h>

#include <chrono>

#include "engine/audio/audio.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "foundation/events/event_ma.h"
#include "sdk/cashout/lumo_toast_view.h"
#include "sdk/cashout/withdraw/platform_util_desktop_cashout.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"
#include "sdk/core/frame_const.h"
#include "sdk/core/lumo_sdk.h"
#include "sdk/core/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/secret_mask.h"
#include "sdk/features/framework/sdk_res_config.h"
#include "sdk/features/framework/sdk_ui_manager.h"
#include "sdk/features/register_features.h"
#include "sdk/features/settlement/settlement_model.h"

namespace cashout_test {

void CashoutTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    logSubscription_ =
        engine::Log::Subscribe([this](const engine::LogEntry& e) { log_.push_back(e.message); });
    dataDir = std::filesystem::temp_directory_path() /
              ("br-cashout-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::Files::SetDataDir(dataDir.string());
    engine::Settings::Reload();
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
    sdk::InstallFeatureHooks();
    engine::Audio::ClearLog();

    sdk::SDKConfig::Reload();
    sdk::SDKResConfig::Use(std::nullopt);
    sdk::SDKCommonResConfig::Use(std::nullopt);
    sdk::FrameConst::ResetLogin();
    sdk::ScoreInfoSys::Reset();
    sdk::SecretMask::ForgetAll();
    sdk::SDKUIManager::Instance().ResetForTests();
    sdk::SettlementModel::ResetForTests();
    sdk::LumoWithdrawUtils::withdrawList.clear();
    foundation::EventMa::Clear();
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktopCashout>());

    nlohmann::json patch = nlohmann::json::parse(ServerPatch());
    patch.merge_patch({{"server", {{"keepAliveMaxCount", 1}}}});
    sandbox::ServerOptions serverOptions;
    serverOptions.configPatch = patch.dump();
    server = std::make_unique<sandbox::Server>(std::move(serverOptions));
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));

    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
    sdk::ScoreInfoSys::AddScoreSyncListener(
        [this](const std::string& sysCode, double amount) { balances.emplace_back(sysCode, amount); });
}

void CashoutTest::TearDown() {
    sdk::SDKUIManager::Instance().ResetForTests();
    app.reset();
    server.reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    engine::Log::Unsubscribe(logSubscription_);
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEchoToStderr(true);
}

bool CashoutTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        app->Step(1);
    }
    return done();
}

void CashoutTest::StepSeconds(double seconds) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0, n = int(seconds * 60 + 0.5); frame < n; ++frame) {
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        app->Step(1);
    }
}

void CashoutTest::Login() {
    bool answered = false, ok = false;
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { answered = ok = true; }, [&] { answered = true; },
                          true);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(ok) << LogText();
    ASSERT_TRUE(StepUntil([&] { return balances.size() >= 2; })) << LogText();
    balances.clear();
}

void CashoutTest::Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    auto* canvas = target->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 screen = canvas->rootCanvas()->WorldToScreen(target->transform()->position());
    engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
    app->Step(1);
    engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
    app->Step(1);
}

void CashoutTest::DoubleTap(engine::GameObject* target) {
    Tap(target);
    Tap(target);
}

engine::GameObject* CashoutTest::ShownView(sdk::SceneCommonType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    if (!ui.IsShow(type)) return nullptr;
    auto it = ui.commonViewDic.find(type);
    return it == ui.commonViewDic.end() ? nullptr : it->second.get();
}

engine::GameObject* CashoutTest::ViewPart(sdk::SceneCommonType type, const std::string& path) {
    engine::GameObject* view = ShownView(type);
    if (!view) return nullptr;
    engine::Transform* part = view->transform()->Find(path);
    return part ? part->gameObject() : nullptr;
}

std::string CashoutTest::ToastText() const {
    sdk::LumoToastView* toast = sdk::LumoToastView::Instance;
    return toast && toast->contentText ? toast->contentText->text() : std::string();
}

nlohmann::json CashoutTest::Post(const std::string& url, const std::string& body) {
    bool done = false;
    std::string answer;
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        url, body,
        [&](const std::string& text) {
            answer = text;
            done = true;
        },
        [&](const std::string& text) {
            answer = text;
            done = true;
        }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return nlohmann::json::parse(answer, nullptr, false);
}

nlohmann::json CashoutTest::Get(const std::string& url) {
    bool done = false;
    std::string answer;
    sdk::SDKGaming::Run(sdk::SDKTool::SendGetRequest(
        url, std::nullopt,
        [&](const std::string& text) {
            answer = text;
            done = true;
        },
        [&](const std::string& text) {
            answer = text;
            done = true;
        }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return nlohmann::json::parse(answer, nullptr, false);
}

int CashoutTest::Requests(const std::string& path) const {
    int n = 0;
    // "POST <url> ,参数=...", "Get <url>?query ,返回结果=..."
    const std::string mark = path + " ,", query = path + "?";
    for (const std::string& line : log_)
        if (line.find("</color> ") != std::string::npos &&
            (line.find(mark) != std::string::npos || line.find(query) != std::string::npos))
            ++n;
    return n;
}

std::string CashoutTest::LastBody(const std::string& path) const {
    const std::string mark = path + " ,参数=";
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
        const size_t at = it->find(mark);
        if (at == std::string::npos) continue;
        const size_t from = at + mark.size();
        const size_t to = it->find(", 返回结果=", from);
        return it->substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    return {};
}

std::string CashoutTest::LogText() const {
    std::string all;
    for (const std::string& line : log_) all += line + "\n";
    return all;
}

}  // namespace cashout_test
