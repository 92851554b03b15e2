/*
 * Serves the bridge without any Java. The coin queries go through QueryCoinService, which posts to
 * the coin server and turns the reply into the same "1|data" or "0" texts the native side sends.
 * Ads, event reports and invites answer their callback before the method returns, while the
 * operations that only log leave it unanswered. Callers therefore have to cope with an answer
 * during the call, a later one, or none. LoginAgain goes through the virtual SDKInit, so a
 * subclass needs to replace only that one.
 */
#include "sdk/core/bridge/platform_util_default.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/device.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/json_text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/core/server/share_config.h"

namespace sdk {

namespace {

constexpr const char* kNotInEditor = "<color=#FF0000>编辑器暂不支持此接口调用</color>";
constexpr const char* kQueryFailed = "<color=#FF0000>查询积分失败</color> 返回结果=";

// An empty callback is allowed and means that nobody waits for the answer.
void Answer(const TextCallback& callback, const std::string& text) {
    if (callback) callback(text);
}

// {"data": {...fields}} through the JSON writer, so no code can break out of its string.
std::string DataBody(std::initializer_list<std::pair<const char*, const std::string*>> fields) {
    // Starts as an object so that an empty field list gives {"data":{}} and not a null.
    nlohmann::json data = nlohmann::json::object();
    // The fields point at the caller's strings, which only have to live until this function
    // returns.
    for (const auto& [key, value] : fields) data[key] = *value;
    return DumpJson(nlohmann::json{{"data", data}});
}

}  // namespace

// With member "userCoin" and a reply whose data is {"userCoin":{"a":1}}, the callback gets "1|"
// and the JSON of {"a":1}; with an empty member it gets the whole of data. Every failure ends in a
// bare "0", and its reason goes only to the log.
void PlatformUtilDefault::QueryCoinService(const std::string& path, std::string body, std::string member,
                                           TextCallback callback) {
    // Captured by value, because the reply may arrive after this function has returned and its
    // parameters are gone.
    auto onAnswer = [member, callback](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) {
            SdkLog::Info(kQueryFailed + error);
            Answer(callback, "0");
            return;
        }
        // The reply was readable but the server refused the request, so its own message is logged.
        if (!envelope.ok()) {
            SdkLog::Info(kQueryFailed + envelope.msg);
            Answer(callback, "0");
            return;
        }
        // The pointer leads into the envelope, a local of this lambda, so the JSON has to be
        // written out before the lambda ends. Null covers both absent data and an absent member.
        const nlohmann::json* part = member.empty() ? envelope.data.get() : envelope.DataMember(member);
        if (!part) {
            // The prefix is a plain character pointer, and two of those can't be added; the first
            // operand has to become a std::string.
            SdkLog::Info(std::string(kQueryFailed) + "data." + member + " missing");
            Answer(callback, "0");
            return;
        }
        Answer(callback, "1|" + DumpJson(*part));
    };
    // Handles a request that brought no usable reply; the caller sees the same "0" as for a
    // refusal.
    auto onFail = [callback](const std::string& failure) {
        SdkLog::Info(kQueryFailed + failure);
        Answer(callback, "0");
    };
    SDKGaming::Run(
        SDKTool::SendPostRequest(FrameConst::CoinServerHost() + path, std::move(body), onAnswer, onFail));
}

void PlatformUtilDefault::CopyToClipBoard(const std::string& content) {
    engine::Device::SetClipboard(content);
}

void PlatformUtilDefault::RequestIDFA(TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::LoginAgain(TextCallback callback) {
    // A virtual call: on PlatformUtilDesktop it runs that class's login, here it does nothing.
    SDKInit(std::move(callback));
}

void PlatformUtilDefault::SDKInit(TextCallback) {}

void PlatformUtilDefault::PlayAd(const std::string&, const std::string&, const std::string&,
                                 TextCallback callback) {
    // The three stages of an ad come at once and in this order, so the callback must accept
    // several calls. They are bare words without the "1|" status.
    Answer(callback, "loadShow");
    Answer(callback, "playFinish");
    Answer(callback, "close");
}

void PlatformUtilDefault::GetCoinConfigList(TextCallback callback) {
    QueryCoinService("/api/coin/config/getCoinConfigList", "", "configList", std::move(callback));
}

void PlatformUtilDefault::GetUserCoinInfo(const std::string& sysCode, TextCallback callback) {
    QueryCoinService("/api/user/coin/getUserCoinInfo", DataBody({{"sysCode", &sysCode}}), "userCoin",
                     std::move(callback));
}

void PlatformUtilDefault::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 TextCallback callback) {
    // The empty member hands the whole data object to the callback, unlike the other coin queries,
    // which pick one member.
    QueryCoinService("/api/user/coin/generateCoin",
                     DataBody({{"sysCode", &sysCode}, {"coinCode", &coinCode}}), "", std::move(callback));
}

void PlatformUtilDefault::GenerateCoinSysCode(const std::string& sysCode, TextCallback callback) {
    QueryCoinService("/api/coin/config/getCoinConfig", DataBody({{"sysCode", &sysCode}}), "coinConfig",
                     std::move(callback));
}

// No score changes here and the callback isn't called, so code that waits for the new balance gets
// nothing on this bridge.
void PlatformUtilDefault::AddUserScore(const std::string&, const std::string&, const std::string&,
                                       const std::string&, TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::SubUserScore(const std::string&, const std::string&, const std::string&,
                                       const std::string&, TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::ReportEvent(const std::string&, const EventValues&, TextCallback callback) {
    // Success without data: there is no piece after the status to read.
    Answer(callback, "1");
}

void PlatformUtilDefault::ReportAFEvent(const std::string& eventName, const EventValues& values) {
    SdkLog::Info("<color=#737373>上报事件到AF：" + eventName + ", 属性：" + EventValuesJson(values) +
                 "</color>");
}

void PlatformUtilDefault::ReportUserProfile(const EventValues&, TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::OpenWithdraw(const std::string&, TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::GetLanguagesAndCountry(TextCallback) {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::OpenRateGuide() {
    FeatureActions::Show(SceneCommonType::RateView);
}

void PlatformUtilDefault::ShowMediationDebugger() {
    SdkLog::Info(kNotInEditor);
}

void PlatformUtilDefault::InitApplovinMax() {}

int PlatformUtilDefault::GetVersionCode() {
    const std::string& text = SDKConfig::Instance().loginConfig.cversion;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12a" stops before its end and gives
    // 0. An empty text gives 0 too, since nothing was read and end still points at the start.
    return end != text.c_str() && *end == '\0' ? int(value) : 0;
}

void PlatformUtilDefault::Invite(TextCallback callback) {
    SdkLog::Info("vivi: " + PrepareShareJson());
    // The empty text is neither "1" nor "0", so ReadAnswer would class it as Other.
    Answer(callback, "");
}

}  // namespace sdk
