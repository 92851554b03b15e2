/*
 * Drives the SDK's box features inside a stepped application and a sandbox reward server, so a
 * test can compare what the SDK shows with what the server counted. SetUp points the SDK at the
 * sandbox before it creates the SDK root, and Login then has to succeed before a test opens boxes.
 * The balance listener, the engine log and the audio log collect what happens while frames are
 * stepped, and the query methods read them back. Post bypasses the boxes and asks the server
 * directly.
 */
#include "tests/sdk_boxes/boxes_fixture.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/audio/audio.h"
#include "engine/engine_components.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/install_features.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace boxes_test {

test_support::HeadlessOptions BoxesTest::Options() const {
    return {.dataFolderPrefix = "br-boxes",
            .application = true,
            .pixels = WantsPixels(),
            .install =
                [] {
                    engine::RegisterEngineComponents();
                    sdk::InstallFeatures();
                },
            .sandbox = true,
            .sandboxPatch = ServerPatch(),
            .sandboxClock = ServerClock()};
}

void BoxesTest::SetUp() {
    HeadlessFixture::SetUp();
    // A fatal failure in the base SetUp ends that function alone, so it has to be checked before
    // going on without an application.
    if (HasFatalFailure() || HasFailure()) return;
    engine::Audio::ClearLog();
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktopAds>());
    sdk::FrameConst::SetServerBaseUrls(SandboxUrl());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    gaming = sdk::SDKGaming::Create();
    // The daily sign-in and offline box would open over the screen after the login.
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    sdk::ScoreInfoSys::AddScoreSyncListener(
        [this](const std::string& sysCode, double amount) { balances.emplace_back(sysCode, amount); });
}

void BoxesTest::StepSeconds(double seconds) {
    // Game time runs at 60 frames a second, and the 0.5 rounds to the nearest frame: 0.4 s becomes
    // 24 frames, 2.5 s becomes 150.
    app->Step(int(seconds * 60 + 0.5));
}

void BoxesTest::Login() {
    bool answered = false, ok = false;
    // Both callbacks set answered, so a refused login ends the wait at once and ok tells the two
    // outcomes apart.
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { answered = ok = true; }, [&] { answered = true; },
                          true);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(ok) << LogText();
    // The coin refresh announces both accounts.
    ASSERT_TRUE(StepUntil([&] { return balances.size() >= 2; })) << LogText();
    // Emptied so that tests find the balances of later payments here.
    balances.clear();
}

engine::GameObject* BoxesTest::ShownView(sdk::SceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    // A view that exists but is hidden also gives null; use GetView to tell hidden from destroyed.
    return ui.IsShow(type) ? ui.GetView(type) : nullptr;
}

engine::GameObject* BoxesTest::ViewPart(sdk::SceneType type, const std::string& path) {
    engine::GameObject* view = ShownView(type);
    if (!view) return nullptr;
    engine::Transform* part = view->transform()->Find(path);
    return part ? part->gameObject() : nullptr;
}

std::vector<std::string> BoxesTest::PlayedClips() const {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& e : engine::Audio::log())
        if (e.kind != engine::AudioEvent::Kind::Stop) clips.push_back(e.clip);
    return clips;
}

std::vector<std::string> BoxesTest::FinishedCodes() {
    // The code must consist of letters and underscores, as in Openbox__popup; a digit in it would
    // keep the line from matching.
    static const std::regex kCode(R"re(/api/game/finished ,参数=\{"data":\{"gameCode":"([A-Za-z_]+)"\}\})re");
    std::vector<std::string> codes;
    std::smatch m;
    for (const std::string& line : LogLines())
        if (std::regex_search(line, m, kCode)) codes.push_back(m[1]);
    return codes;
}

sdk::ServerEnvelope BoxesTest::Post(const std::string& url, const std::string& body) {
    bool done = false;
    std::string answer;
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        url, body,
        [&](const std::string& text) {
            answer = text;
            // Set on failure too, which leaves answer empty for the envelope check below.
            done = true;
        },
        [&](const std::string&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    sdk::ServerEnvelope envelope;
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(sdk::ParseEnvelope(answer, envelope)) << url << ": " << answer;
    return envelope;
}

int BoxesTest::ServerPlaysToday(const std::string& gameCode) {
    const std::string body = nlohmann::json{{"data", {{"gameCode", gameCode}}}}.dump();
    const sdk::ServerEnvelope envelope = Post(sdk::FrameConst::ServerHost() + "/api/game/start", body);
    if (!envelope.ok()) {
        ADD_FAILURE() << "start of " << gameCode << " failed: " << envelope.msg;
        return -1;
    }
    const nlohmann::json* ads = envelope.DataMember("ads");
    // -1 stands for a missing count, so it cannot be mistaken for zero plays.
    return ads ? ads->value("currentLevel", -1) : -1;
}

}  // namespace boxes_test
