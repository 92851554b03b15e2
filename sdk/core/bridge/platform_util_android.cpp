/*
 * Turns bridge operations into static calls on one Java helper class; only RequestIDFA, which just
 * logs, and OpenRateGuide, which shows a scene, stay on this side. A callback cannot cross into
 * Java, so Bind stores it on SDKGaming and its identifier travels as the last argument; the answer
 * returns later through SDKGaming.SDKCallBack under that identifier. JavaCall checks the object
 * arguments first and logs a failed call, so the caller gets no sign of it. GetVersionCode goes
 * its own way because it needs the call's result. The activity is read once, in the constructor,
 * and shared by the calls that pass it.
 */
#include "sdk/core/bridge/platform_util_android.h"

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/share_config.h"

namespace sdk {

// The bridge is kept by reference, so it must outlive this object. The names are copied into const
// members and can't change afterwards.
PlatformUtilAndroid::PlatformUtilAndroid(engine::platform::JavaBridge& bridge,
                                         const AndroidBridgeNames& names)
    : ActivityClassName(names.activityClassName),
      ActivityTypeName(names.activityTypeName),
      ApplicationClassName(names.applicationClassName),
      UtilsClassName(names.utilsClassName),
      bridge_(bridge) {
    // A failed read only logs a warning, and construction goes on. The field isn't read again
    // later, so an activity that replaces this one is seen only by a newly constructed bridge.
    auto activity = bridge_.GetStaticObjectField(ActivityClassName, "currentActivity");
    // The method signatures are built from the descriptor, so it must be the helper's parameter type,
    // whatever type the field declares.
    if (activity)
        currentActivity_ =
            ActivityTypeName.empty() ? *activity.value : activity.value->AsClass(ActivityTypeName);
    else
        SdkLog::Warning("调用java方法currentActivity出现异常:" + activity.error);
}

bool PlatformUtilAndroid::HasActivity(const char* javaMethodName,
                                      const std::vector<engine::platform::JavaArg>& args) const {
    // Looks at the arguments by type rather than by position, so a call that passes no object goes
    // through without a running activity. The first null object ends the search with one warning.
    for (const engine::platform::JavaArg& arg : args) {
        // get_if gives null for an argument of another type, so texts, even an empty identifier
        // from Bind, are not tested.
        const auto* object = std::get_if<engine::platform::JavaObject>(&arg);
        if (object && object->IsNull()) {
            SdkLog::Warning(std::string("调用java方法") + javaMethodName + "出现异常:no running activity (" +
                            ActivityClassName + ".currentActivity was null or missing)");
            return false;
        }
    }
    return true;
}

void PlatformUtilAndroid::JavaCall(const char* javaMethodName,
                                   const std::vector<engine::platform::JavaArg>& args) {
    if (!HasActivity(javaMethodName, args)) return;
    auto status = bridge_.CallStatic(UtilsClassName, javaMethodName, args);
    if (!status) SdkLog::Warning(std::string("调用java方法") + javaMethodName + "出现异常:" + status.error);
}

// Returns the decimal text that SDKGaming gave the callback, for example "7"; the answer then has
// to arrive as "7|1|data" or "7|0" to find it. With no SDKGaming the callback is dropped, and the
// Java call is still made with an empty identifier.
std::string PlatformUtilAndroid::Bind(TextCallback callback, bool carriesCredentials) {
    if (!SDKGaming::instance) {
        SdkLog::Error("SDKGaming is missing: the native answer has no receiver");
        return {};
    }
    return SDKGaming::instance->bindCallBack(std::move(callback), carriesCredentials);
}

void PlatformUtilAndroid::CopyToClipBoard(const std::string& content) {
    JavaCall("copyToClipBoard", {currentActivity_, content});
}

// The callback is dropped unanswered, so a caller must not wait for it.
void PlatformUtilAndroid::RequestIDFA(TextCallback) {
    SdkLog::Info("<color=#FF0000>Android暂不支持此接口调用</color>");
}

void PlatformUtilAndroid::LoginAgain(TextCallback callback) {
    // The true flag marks the answer as one that carries credentials, so SDKCallBack hands its
    // authorization to SecretMask before it logs the message.
    JavaCall("loginAgain", {Bind(std::move(callback), true)});
}

void PlatformUtilAndroid::SDKInit(TextCallback callback) {
    // The configuration is turned into text at each call, so values changed in SDKConfig before
    // the call are the ones sent.
    const std::string config = LoginConfigJson(SDKConfig::Instance().loginConfig);
    JavaCall("sdkInit", {config, Bind(std::move(callback), true)});
}

void PlatformUtilAndroid::PlayAd(const std::string& adPlacement, const std::string& adType,
                                 const std::string& bannerType, TextCallback callback) {
    JavaCall("playAd", {currentActivity_, adPlacement, adType, bannerType, Bind(std::move(callback))});
}

void PlatformUtilAndroid::GetCoinConfigList(TextCallback callback) {
    JavaCall("getCoinConfigList", {Bind(std::move(callback))});
}

void PlatformUtilAndroid::GetUserCoinInfo(const std::string& sysCode, TextCallback callback) {
    JavaCall("getUserCoinInfo", {sysCode, Bind(std::move(callback))});
}

void PlatformUtilAndroid::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 TextCallback callback) {
    JavaCall("getUserCoinInfoSysCode", {sysCode, coinCode, Bind(std::move(callback))});
}

void PlatformUtilAndroid::GenerateCoinSysCode(const std::string& sysCode, TextCallback callback) {
    JavaCall("generateCoinSysCode", {sysCode, Bind(std::move(callback))});
}

void PlatformUtilAndroid::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       TextCallback callback) {
    // All five arguments are texts, the count included, so a swapped pair would still compile; the
    // order here is the one the helper expects.
    JavaCall("addUserScore", {sysCode, coinCode, backup, coinCount, Bind(std::move(callback))});
}

void PlatformUtilAndroid::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       TextCallback callback) {
    JavaCall("subUserScore", {sysCode, coinCode, backup, coinCount, Bind(std::move(callback))});
}

void PlatformUtilAndroid::ReportEvent(const std::string& eventName, const EventValues& values,
                                      TextCallback callback) {
    // The whole map travels as one JSON text, in which a value equal to EventNullValue() becomes
    // null and the others stay strings, even when they look like numbers.
    JavaCall("reportEvent", {eventName, EventValuesJson(values), Bind(std::move(callback))});
}

void PlatformUtilAndroid::ReportAFEvent(const std::string& eventName, const EventValues& values) {
    // Takes no callback, so no identifier is sent and a failure shows up only in the log.
    JavaCall("reportAFEvent", {currentActivity_, eventName, EventValuesJson(values)});
}

void PlatformUtilAndroid::ReportUserProfile(const EventValues& userData, TextCallback callback) {
    JavaCall("reportUserProfile", {EventValuesJson(userData), Bind(std::move(callback))});
}

void PlatformUtilAndroid::OpenWithdraw(const std::string& sysCode, TextCallback callback) {
    JavaCall("openWithdraw", {currentActivity_, sysCode, Bind(std::move(callback))});
}

void PlatformUtilAndroid::GetLanguagesAndCountry(TextCallback callback) {
    JavaCall("getLanguagesAndCountry", {Bind(std::move(callback))});
}

void PlatformUtilAndroid::OpenRateGuide() {
    FeatureActions::Show(SceneCommonType::RateView);
}

void PlatformUtilAndroid::ShowMediationDebugger() {
    JavaCall("showMediationDebugger", {currentActivity_});
}

void PlatformUtilAndroid::InitApplovinMax() {
    JavaCall("initApplovinMax", {currentActivity_});
}

int PlatformUtilAndroid::GetVersionCode() {
    // This call bypasses JavaCall, which returns nothing, so it has to make the activity check
    // itself. 0 means that the version is unknown, either for want of an activity or because the
    // call failed.
    if (!HasActivity("getVersionCode", {currentActivity_})) return 0;
    auto code = bridge_.CallStaticInt(UtilsClassName, "getVersionCode", {currentActivity_});
    if (code) return *code.value;
    SdkLog::Warning("调用java方法getVersionCode出现异常:" + code.error);
    return 0;
}

void PlatformUtilAndroid::Invite(TextCallback callback) {
    // The helper's method is named share, not invite, and gets the prepared share text between the
    // activity and the identifier.
    const std::string share = PrepareShareJson();
    JavaCall("share", {currentActivity_, share, Bind(std::move(callback))});
}

}  // namespace sdk
