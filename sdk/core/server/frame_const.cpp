/*
 * Holds the process-wide login state and works out the server addresses. Each host function asks
 * BaseUrl anew, which picks the test or production side from the configuration and lets Pick
 * choose among the sources, so a changed setting counts from the next call. Nothing here takes a
 * lock.
 */
#include "sdk/core/server/frame_const.h"

#include "engine/io/settings.h"
#include "sdk/core/sdk_config.h"

namespace sdk {

std::optional<LoginInfo> FrameConst::loginInfo;
std::optional<std::string> FrameConst::AdHeader;
LogList FrameConst::logList;

namespace {

std::string gRunTimeTest;
std::string gRunTimeProduction;

std::string Pick(const std::string& runTime, const char* key, const std::string& asset) {
    if (!runTime.empty()) return runTime;
    std::string stored = engine::Settings::GetString(key);
    return stored.empty() ? asset : stored;
}

}  // namespace

// Replaces both values: a call that gives only the test URL also clears an earlier run-time
// production URL.
void FrameConst::SetServerBaseUrls(std::string test, std::string production) {
    gRunTimeTest = std::move(test);
    gRunTimeProduction = std::move(production);
}

// Trailing slashes are dropped because the host functions append a path that starts with one. If
// no source has a URL, the result is empty and the hosts are bare paths.
std::string FrameConst::BaseUrl() {
    const SDKConfig& config = SDKConfig::Instance();
    std::string url = config.loginConfig.isDebug
                          ? Pick(gRunTimeTest, kTestServerUrlKey, config.serverUrls.test)
                          : Pick(gRunTimeProduction, kProductionServerUrlKey, config.serverUrls.production);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string FrameConst::ServerHost() {
    return BaseUrl() + "/overseas_game_service";
}
std::string FrameConst::AccountServerHost() {
    return BaseUrl() + "/overseas_account_service";
}
std::string FrameConst::PayServerHost() {
    return BaseUrl() + "/overseas_pay_service";
}
std::string FrameConst::CoinServerHost() {
    return BaseUrl() + "/overseas_coin_service";
}
std::string FrameConst::CommonServerHost() {
    return BaseUrl() + "/overseas_common_service";
}

// The run-time base URLs and the log list survive this.
void FrameConst::ResetLogin() {
    loginInfo.reset();
    AdHeader.reset();
}

}  // namespace sdk
