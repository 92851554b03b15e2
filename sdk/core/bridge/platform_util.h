// The one gateway to the native part of the reward SDK. Answers come back later as texts ("1|data"
// for success, "0" for failure) through the callbacks.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "sdk/core/server/sdk_tool.h"

namespace sdk {

/// Event properties: a flat map of texts, sent as one JSON object.
using EventValues = std::map<std::string, std::string>;

/// Abstract bridge; GetInstance picks the implementation for this build.
class PlatformUtil {
public:
    virtual ~PlatformUtil() = default;

    /// The process's bridge: the Android one on phones, the desktop one elsewhere (created on first use).
    static PlatformUtil& GetInstance();
    /// Installs another implementation (the app at start, tests); returns the previous one.
    static std::unique_ptr<PlatformUtil> SetInstance(std::unique_ptr<PlatformUtil> bridge);

    virtual void CopyToClipBoard(const std::string& content) = 0;
    virtual void RequestIDFA(TextCallback callback) = 0;
    virtual void LoginAgain(TextCallback callback) = 0;
    virtual void SDKInit(TextCallback callback) = 0;
    virtual void PlayAd(const std::string& adPlacement, const std::string& adType,
                        const std::string& bannerType, TextCallback callback) = 0;
    virtual void GetCoinConfigList(TextCallback callback) = 0;
    virtual void GetUserCoinInfo(const std::string& sysCode, TextCallback callback) = 0;
    virtual void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                        TextCallback callback) = 0;
    virtual void GenerateCoinSysCode(const std::string& sysCode, TextCallback callback) = 0;
    virtual void AddUserScore(const std::string& sysCode, const std::string& coinCode,
                              const std::string& backup, const std::string& coinCount,
                              TextCallback callback) = 0;
    virtual void SubUserScore(const std::string& sysCode, const std::string& coinCode,
                              const std::string& backup, const std::string& coinCount,
                              TextCallback callback) = 0;
    virtual void ReportEvent(const std::string& eventName, const EventValues& values,
                             TextCallback callback) = 0;
    virtual void ReportAFEvent(const std::string& eventName, const EventValues& values) = 0;
    virtual void ReportUserProfile(const EventValues& userData, TextCallback callback) = 0;
    virtual void OpenWithdraw(const std::string& sysCode, TextCallback callback) = 0;
    virtual void GetLanguagesAndCountry(TextCallback callback) = 0;
    virtual void OpenRateGuide() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void InitApplovinMax() = 0;
    virtual int GetVersionCode() = 0;
    virtual void Invite(TextCallback callback) = 0;
};

/// A property value that the JSON carries as null (a key the event sends without a value).
const std::string& EventNullValue();

/// JSON text of event properties; EventNullValue() becomes null.
std::string EventValuesJson(const EventValues& values);

}  // namespace sdk
