#include "tests/sdk_core/sdk_fixture.h"

#include <unistd.h>

#include <chrono>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "foundation/events/event_ma.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/secret_mask.h"

namespace sdk_test {

void SdkTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
        std::lock_guard lock(logMutex_);
        log_.push_back(e.message);
    });
    dataDir = std::filesystem::temp_directory_path() /
              ("br-sdk-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::Files::SetDataDir(dataDir.string());
    engine::Settings::Reload();
    engine::Time::UseSteppedClock();

    sdk::SDKConfig::Reload();
    sdk::FrameConst::ResetLogin();
    sdk::FrameConst::SetServerBaseUrls({}, {});
    sdk::ScoreInfoSys::Reset();
    sdk::SecretMask::ForgetAll();
    sdk::FeatureActions::SetShow(sdk::SceneType::OfflineBox, {});
    sdk::FeatureActions::SetShow(sdk::SceneType::SignIn, {});
    sdk::SDKTool::postTimeoutSeconds = 20;
    sdk::SDKTool::getTimeoutSeconds = 10;
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktop>());
    foundation::EventMa::Clear();

    eng = std::make_unique<engine::Engine>();
    gaming = sdk::SDKGaming::Create();
}

void SdkTest::TearDown() {
    eng.reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    engine::Log::Unsubscribe(logSubscription_);
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEchoToStderr(true);
}

bool SdkTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        eng->RunFrame();
    }
    return done();
}

void SdkTest::Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame();
}

void SdkTest::SetLoggedIn(const std::string& accessToken, const std::string& authorization) {
    sdk::LoginInfo info;
    info.accountDto.accessToken = accessToken;
    info.accountDto.userId = 7;
    info.accountDto.inviteCode = "INV7";
    sdk::FrameConst::loginInfo = info;
    sdk::FrameConst::AdHeader = authorization;
    sdk::SecretMask::Remember(accessToken);
    sdk::SecretMask::Remember(authorization);
}

void SdkTest::UseServer(int port) {
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(port));
}

std::vector<std::string> SdkTest::LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::string SdkTest::LogText() {
    std::string all;
    for (const std::string& line : LogLines()) all += line + "\n";
    return all;
}

}  // namespace sdk_test
