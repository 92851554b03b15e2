// Process-wide SDK state: the login, the authorization value and the server base URLs.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/scene_types.h"
#include "sdk/core/server/log_list.h"
#include "sdk/core/server/login_info.h"

namespace sdk {

/// Static holder of the login state and server addresses.
class FrameConst {
public:
    /// The current login result; absent until the first successful login.
    static std::optional<LoginInfo> loginInfo;
    /// The authorization value sent on every server request; absent until the login supplies it.
    static std::optional<std::string> AdHeader;

    static constexpr int maxLogs = LogList::kMaxLogs;
    /// The log console's records, oldest first; outlives every console.
    static LogList logList;

    static constexpr const char* SDK_GAME_START_TIME = "sdk_game_start_time";
    static constexpr const char* SDK_GAME_PAUSE_TIME = "sdk_game_pause_time";

    /// Stored-settings keys that override the asset's base URLs.
    static constexpr const char* kTestServerUrlKey = "sdk_server_url_test";
    static constexpr const char* kProductionServerUrlKey = "sdk_server_url_production";

    /// Run-time base URLs (the desktop app points the test URL at its embedded server); an empty
    /// text falls back to the stored setting, then to the asset.
    static void SetServerBaseUrls(std::string test, std::string production = {});

    /// Base URL in use: test or production by LoginConfig.isDebug.
    static std::string BaseUrl();
    static std::string ServerHost();         // game service
    static std::string AccountServerHost();  // account service
    static std::string PayServerHost();      // pay service
    static std::string CoinServerHost();     // coin service
    static std::string CommonServerHost();   // common service

    /// Forgets login and authorization (tests; the game itself never logs out).
    static void ResetLogin();
};

}  // namespace sdk
