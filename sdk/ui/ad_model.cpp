#include "sdk/ui/ad_model.h"

#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

void AdPlayback::OnAnswer(const std::string& answer) {
    SDKUIManager::Instance().HideView(SceneType::AdLoad);
    adCallbackType type{};
    if (!ParseAdCallbackType(answer, type)) {
        SdkLog::Warning("广告回调未知-> adPlacement = " + placement_ + ", answer = " + answer);
        return;
    }
    if (type == adCallbackType::loadShow && AdModel::pauseMusic) AdModel::pauseMusic();
    if (type == adCallbackType::close && AdModel::resumeMusic) AdModel::resumeMusic();
    auto it = callbacks_.find(type);
    if (it == callbacks_.end()) return;
    std::function<void()> action = std::move(it->second);
    callbacks_.erase(it);  // before running: the action may start another play
    if (action) action();
}

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   AdCallbacks callbacks) {
    SdkLog::Info("广告播放调用-> adPlacement = " + adPlacement + ", adType = " + AdTypeName(adType));
    SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
    auto playback = std::make_shared<AdPlayback>(adPlacement, std::move(callbacks));
    PlatformUtil::GetInstance().PlayAd(adPlacement, std::to_string(int32_t(adType)),
                                       BannerTypeName(bannerType),
                                       [playback](const std::string& answer) { playback->OnAnswer(answer); });
}

}  // namespace sdk
