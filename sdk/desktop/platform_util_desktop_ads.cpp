/*
 * Chooses at each play between a forced load failure, the simulated screen and the inherited
 * immediate answers; the failure switch is read first and wins over the screen switch.
 */
#include "sdk/desktop/platform_util_desktop_ads.h"

#include <memory>

#include "engine/io/settings.h"
#include "sdk/core/sdk_log.h"
#include "sdk/desktop/desktop_ad_screen.h"

namespace sdk {

void PlatformUtilDesktopAds::PlayAd(const std::string& adPlacement, const std::string& adType,
                                    const std::string& bannerType, TextCallback callback) {
    if (engine::Settings::GetInt(kFailKey) == 1) {
        SdkLog::Info("<color=#FF0000>桌面广告: 加载失败 (" + std::string(kFailKey) + " = 1)</color>");
        if (callback) callback("loadFail");
        return;
    }
    if (engine::Settings::GetInt(kScreenKey) != 1) {
        PlatformUtilDesktop::PlayAd(adPlacement, adType, bannerType, std::move(callback));
        return;
    }
    const bool rewarded = adType == "0";
    const float seconds = engine::Settings::GetFloat(kSecondsKey, rewarded ? 5.0f : 3.0f);
    // The callback is passed by copy because it is still needed here: a false result means that
    // the screen never answered, so "loadFail" is sent instead.
    if (!DesktopAdScreen::Open(adPlacement, rewarded, seconds, callback) && callback) callback("loadFail");
}

void PlatformUtilDesktopAds::Install() {
    PlatformUtil::SetInstance(std::make_unique<PlatformUtilDesktopAds>());
}

}  // namespace sdk
