// The desktop bridge with tester switches for advertisements, read from the stored settings at
// each play:
//   "sdk_desktop_ad_fail" = 1    every load fails ("loadFail")
//   "sdk_desktop_ad_screen" = 1  a short simulated advertisement screen plays before the answers
//   "sdk_desktop_ad_seconds"     its length in seconds (default 5; interstitials 3)
// With neither switch on it answers like the default bridge: loadShow, playFinish, close at once.
// Its share copies the invitation text with its link to the clipboard and shows a toast.
#pragma once
#include "sdk/core/bridge/platform_util_desktop.h"

namespace sdk {

/// Desktop bridge whose advertisements can be watched, skipped or made to fail.
class PlatformUtilDesktopAds : public PlatformUtilDesktop {
public:
    static constexpr const char* kFailKey = "sdk_desktop_ad_fail";
    static constexpr const char* kScreenKey = "sdk_desktop_ad_screen";
    static constexpr const char* kSecondsKey = "sdk_desktop_ad_seconds";

    void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
                TextCallback callback) override;

    /// The desktop stand-in for the share sheet: the invitation (DesktopInvitationText) goes to the
    /// clipboard, a toast says so, and the callback hears the empty text.
    void Invite(TextCallback callback) override;

    /// Installs this bridge as the process's bridge (desktop builds).
    static void Install();
};

/// The invitation a desktop share copies: the chosen share text, then the link of "inviteLink" of
/// "SDKExtendsResConfig" with the link id and the URL-encoded invite code filled in (the invite code
/// alone without a link). Fills the share settings as the native share would.
std::string DesktopInvitationText();

}  // namespace sdk
