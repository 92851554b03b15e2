// The bridge without a native part: coin queries go to the reward server directly, ads and
// reports answer at once, the rest logs that it is not supported.
#pragma once
#include "sdk/core/bridge/platform_util.h"

namespace sdk {

/// Development bridge; its SDKInit never answers (PlatformUtilDesktop adds a login).
class PlatformUtilDefault : public PlatformUtil {
public:
    /// Set by the demo panel; read by nothing in this build.
    static inline bool IsNewUser = false;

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

protected:
    /// POSTs to the coin service and answers "1|<JSON of data.member>" (the whole data when member
    /// is empty) or "0".
    static void QueryCoinService(const std::string& path, std::string body, std::string member,
                                 TextCallback callback);
};

}  // namespace sdk
