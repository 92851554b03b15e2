// Login through the bridge, the feature switches, and the offline time.
#pragma once
#include <functional>

#include "sdk/core/feature_table.h"
#include "sdk/core/server/login_info.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

/// The SDK's static entry for login state.
class LumoSDK {
public:
    using LoginCallback = std::function<void(const LoginInfo&)>;

    /// Logs in through the bridge; on success stores the result (and the authorization value when
    /// given) in FrameConst, refreshes the coin accounts when asked and pops the configured views.
    static void SDKInit(LoginCallback success, VoidCallback fail, bool isAutoInitScoreInfo);
    /// Fetches a fresh login result without touching the stored state.
    static void LoginAgain(LoginCallback success, VoidCallback fail);
    /// Asks for the advertising identifier (Android only logs that it is unsupported).
    static void RequestIDFA(TextCallback action);
    /// Is this feature open: logged in and its switch equals 1.
    static bool SceneEntrance(SceneType type);
    /// Seconds between the last pause and this start (0 on the very first start, stored then).
    static double GetOfflineTime();
    /// Is the offline time long enough for an automatic offline box.
    static bool CanPopOfflineBox();
};

}  // namespace sdk
