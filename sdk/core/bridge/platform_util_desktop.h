// The desktop bridge: PlatformUtilDefault plus a login against the configured reward server, so a
// run without a native part still logs in.
#pragma once
#include <string>

#include "sdk/core/bridge/platform_util_default.h"

namespace sdk {

/// Default bridge whose SDKInit (and so LoginAgain) logs in at the account service.
class PlatformUtilDesktop : public PlatformUtilDefault {
public:
    /// Stored-settings key of this device's identifier, made on first login.
    static constexpr const char* kDeviceIdKey = "sdk_desktop_device_id";
    static constexpr const char* kLoginPath = "/api/account/login";

    /// Answers like the native part: "1|<login result JSON>|<authorization>" or "0", through
    /// SDKGaming.SDKCallBack.
    void SDKInit(TextCallback callback) override;

    /// This device's identifier (made and stored when missing), or sessionDeviceId when set.
    static std::string DeviceId();
    /// Testers' tools: another device to log in as for this run (the stored identifier stays); empty:
    /// the stored one.
    static inline std::string sessionDeviceId;
};

}  // namespace sdk
