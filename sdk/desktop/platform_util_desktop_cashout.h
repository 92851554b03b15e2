// The desktop bridge with the simulated native withdrawal page: OpenWithdraw shows the stand-in
// page instead of logging that the editor cannot open one. Everything else as the desktop bridge
// with its advertisement switches.
#pragma once
#include "sdk/desktop/platform_util_desktop_ads.h"

namespace sdk {

/// Desktop bridge whose coin withdrawal can be played against the reward server.
class PlatformUtilDesktopCashout : public PlatformUtilDesktopAds {
public:
    void OpenWithdraw(const std::string& sysCode, TextCallback callback) override;

    /// Installs this bridge as the process's bridge (desktop builds).
    static void Install();
};

}  // namespace sdk
