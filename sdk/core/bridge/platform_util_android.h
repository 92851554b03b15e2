// The bridge over the native helper class through the engine's Java bridge: every operation is a
// static call with the helper's exact method name and argument order.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/jni/java_bridge.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/sdk_config.h"

namespace sdk {

/// Phone bridge; answers arrive as messages to SDKGaming.SDKCallBack.
class PlatformUtilAndroid : public PlatformUtil {
public:
    /// Reads the running activity once from the host activity class's static "currentActivity" and
    /// passes it to the helper as `names.activityTypeName`.
    PlatformUtilAndroid(engine::platform::JavaBridge& bridge, const AndroidBridgeNames& names);

    const std::string ActivityClassName;
    const std::string ActivityTypeName;
    const std::string ApplicationClassName;
    const std::string UtilsClassName;

    void CopyToClipBoard(const std::string& content) override;
    void RequestIDFA(TextCallback callback) override;
    void LoginAgain(TextCallback callback) override;
    void SDKInit(TextCallback callback) override;
    void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
                TextCallback callback) override;
    void GetCoinConfigList(TextCallback callback) override;
    void GetUserCoinInfo(const std::string& sysCode, TextCallback callback) override;
    void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                TextCallback callback) override;
    void GenerateCoinSysCode(const std::string& sysCode, TextCallback callback) override;
    void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, TextCallback callback) override;
    void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, TextCallback callback) override;
    void ReportEvent(const std::string& eventName, const EventValues& values, TextCallback callback) override;
    void ReportAFEvent(const std::string& eventName, const EventValues& values) override;
    void ReportUserProfile(const EventValues& userData, TextCallback callback) override;
    void OpenWithdraw(const std::string& sysCode, TextCallback callback) override;
    void GetLanguagesAndCountry(TextCallback callback) override;
    void OpenRateGuide() override;
    void ShowMediationDebugger() override;
    void InitApplovinMax() override;
    int GetVersionCode() override;
    void Invite(TextCallback callback) override;

private:
    /// False, with the call's warning, when an object argument (the activity) is null: the helper's
    /// contract promises it never gets one.
    bool HasActivity(const char* javaMethodName, const std::vector<engine::platform::JavaArg>& args) const;
    /// Calls the helper's static method; a failure is logged as a warning and otherwise ignored.
    void JavaCall(const char* javaMethodName, const std::vector<engine::platform::JavaArg>& args);
    /// Binds the callback on SDKGaming; "" when there is no SDK root to answer to.
    static std::string Bind(TextCallback callback, bool carriesCredentials = false);

    engine::platform::JavaBridge& bridge_;
    engine::platform::JavaObject currentActivity_;
};

}  // namespace sdk
