/*
 * Puts the SDK into a headless application and drives it frame by frame against a sandbox server.
 * SetUp installs the features, points the SDK at the sandbox and starts recording balances; Login
 * comes after it and is called by the tests themselves. Requests are answered through callbacks
 * that set local flags, so the helpers step frames until a flag turns true. Requests and LastBody
 * read the SDK's log, not the server, and therefore depend on the wording of its lines.
 */
#include "tests/sdk_cashout/cashout_fixture.h"

#include <chrono>

#include "engine/audio/audio.h"
#include "engine/engine_components.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/desktop/platform_util_desktop_cashout.h"
#include "sdk/features/install_features.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace cashout_test {

test_support::HeadlessOptions CashoutTest::Options() const {
    return {.dataFolderPrefix = "br-cashout",
            .application = true,
            .pixels = WantsPixels(),
            .install =
                [] {
                    engine::RegisterEngineComponents();
                    sdk::InstallFeatures();
                },
            .sandbox = true,
            .sandboxPatch = ServerPatch()};
}

void CashoutTest::SetUp() {
    HeadlessFixture::SetUp();
    // A fatal assertion in the base set-up returns only from that function, so without this check
    // the lines below would work on a half-built application.
    if (HasFatalFailure() || HasFailure()) return;
    engine::Audio::ClearLog();
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktopCashout>());
    // The sandbox has no fixed port, so its address must be handed over before Login sends the
    // first request.
    sdk::FrameConst::SetServerBaseUrls(SandboxUrl());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
    // The daily sign-in and offline box would open over the screen after the login.
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    // Registered before Login, which counts the entries recorded here.
    sdk::ScoreInfoSys::AddScoreSyncListener(
        [this](const std::string& sysCode, double amount) { balances.emplace_back(sysCode, amount); });
}

void CashoutTest::StepSeconds(double seconds) {
    auto& client = engine::net::HttpClient::Shared();
    // Sixty frames make a second, and the added 0.5 rounds to the nearest frame: 0.33 seconds is
    // 19.8 frames, which becomes 20.
    for (int frame = 0, n = int(seconds * 60 + 0.5); frame < n; ++frame) {
        // Holds the frame back for up to 100 ms of real time while a request is open, so game time
        // does not run far ahead of the server.
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        app->Step(1);
    }
}

void CashoutTest::Login() {
    bool answered = false, ok = false;
    // A failed login sets only answered. The wait then ends at once and the test fails on ok with
    // the log, not on a timeout.
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { answered = ok = true; }, [&] { answered = true; },
                          true);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(ok) << LogText();
    // Two balances must be announced before a test goes on; dropping them leaves only the changes
    // the test itself causes.
    ASSERT_TRUE(StepUntil([&] { return balances.size() >= 2; })) << LogText();
    balances.clear();
}

void CashoutTest::DoubleTap(engine::GameObject* target) {
    Tap(target);
    Tap(target);
}

engine::GameObject* CashoutTest::ShownView(sdk::SceneCommonType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    // A view that is kept but not shown counts as absent.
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
    // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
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
    // The path must be followed by " ," or "?", so a longer path with the same beginning is not
    // counted.
    for (const std::string& line : LogLines())
        if (line.find("</color> ") != std::string::npos &&
            (line.find(mark) != std::string::npos || line.find(query) != std::string::npos))
            ++n;
    return n;
}

std::string CashoutTest::LastBody(const std::string& path) const {
    const std::string mark = path + " ,参数=";
    const std::vector<std::string> lines = LogLines();
    // Walks from the newest line back, so the first match is the last request.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const size_t at = it->find(mark);
        if (at == std::string::npos) continue;
        const size_t from = at + mark.size();
        // The body ends where the result part begins, or at the end of the line if there is none:
        // "/x ,参数={}, 返回结果=1" gives "{}".
        const size_t to = it->find(", 返回结果=", from);
        return it->substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    return {};
}

}  // namespace cashout_test
