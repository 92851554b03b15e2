/*
 * Runs each advertisement as a shared AdPlayback that the bridge's callback keeps alive. Play
 * raises the loading view, lists the play and passes every text answer to OnAnswer, which parses
 * it, switches the music and takes the matching action out of the map. PlayRewarded is built on
 * Play and reduces the events to one of two outcomes. The skip marks are a separate static set
 * that playing does not consult.
 */
#include "sdk/ui/ad_model.h"

#include <memory>
#include <vector>

#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

// Weak pointers, so the list does not keep a play alive: once the bridge lets go of its callback,
// the play expires and drops out of the count.
std::vector<std::weak_ptr<AdPlayback>>& LivePlays() {
    static std::vector<std::weak_ptr<AdPlayback>> plays;
    return plays;
}

}  // namespace

int AdModel::Playing() {
    auto& plays = LivePlays();
    // Pruning happens while counting. With three plays listed, one closed and one released by the
    // bridge, two entries go and the result is 1.
    std::erase_if(plays, [](const std::weak_ptr<AdPlayback>& p) {
        auto play = p.lock();
        return !play || play->ended();
    });
    return int(plays.size());
}

void AdPlayback::OnAnswer(const std::string& answer) {
    SDKUIManager::Instance().HideView(SceneType::AdLoad);
    adCallbackType type{};
    // An unknown answer has already hidden the loading view, but it leaves the actions and ended_
    // alone, so a later known answer still takes effect.
    if (!ParseAdCallbackType(answer, type)) {
        SdkLog::Warning("广告回调未知-> adPlacement = " + placement_ + ", answer = " + answer);
        return;
    }
    if (type == adCallbackType::loadShow && AdModel::pauseMusic) AdModel::pauseMusic();
    if (type == adCallbackType::close && AdModel::resumeMusic) AdModel::resumeMusic();
    // Set before the action runs, so an action that asks Playing() no longer finds this play
    // counted. playFinish and rewardFinish do not end it, as the advertisement stays up until
    // close.
    if (type == adCallbackType::close || type == adCallbackType::loadFail ||
        type == adCallbackType::willShowFail)
        ended_ = true;
    auto it = callbacks_.find(type);
    if (it == callbacks_.end()) return;
    std::function<void()> action = std::move(it->second);
    callbacks_.erase(it);  // before running: the action may start another play
    if (action) action();
}

void AdModel::PlayRewarded(const std::string& adPlacement, std::function<void()> watched,
                           std::function<void()> notWatched) {
    // Shared flags, because std::function copies its captures: all the actions must see the same
    // two values.
    auto rewarded = std::make_shared<bool>(false);
    auto ended = std::make_shared<bool>(false);
    auto fail = [ended, notWatched] {
        if (*ended) return;
        *ended = true;
        if (notWatched) notWatched();
    };
    // Only notes that the reward is due; paying waits for close.
    auto mark = [rewarded] { *rewarded = true; };
    AdCallbacks callbacks{
        {adCallbackType::loadShow, [] {}},
        {adCallbackType::loadFail, fail},
        {adCallbackType::willShowFail, fail},
        {adCallbackType::playFinish, mark},
        {adCallbackType::rewardFinish, mark},
        {adCallbackType::close,
         [rewarded, ended, watched, fail] {
             // playFinish then close runs watched; close alone runs notWatched through fail. After
             // loadFail, a later close finds ended already true and runs nothing.
             if (!*rewarded) return fail();
             if (*ended) return;
             *ended = true;
             if (watched) watched();
         }},
    };
    Play(adPlacement, AdType::reward, BannerType::size_smart, std::move(callbacks));
}

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   AdCallbacks callbacks) {
    SdkLog::Info("广告播放调用-> adPlacement = " + adPlacement + ", adType = " + AdTypeName(adType));
    SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
    auto playback = std::make_shared<AdPlayback>(adPlacement, std::move(callbacks));
    // Listed before the bridge is called, so an answer that comes at once already finds the play
    // counted.
    LivePlays().push_back(playback);
    PlatformUtil::GetInstance().PlayAd(adPlacement, std::to_string(int32_t(adType)),
                                       BannerTypeName(bannerType),
                                       [playback](const std::string& answer) { playback->OnAnswer(answer); });
}

namespace {

std::set<std::string>& SkipPaysPlacements() {
    static std::set<std::string> placements;
    return placements;
}

}  // namespace

void AdModel::SetSkipPays(const std::string& adPlacement, bool pays) {
    if (pays)
        SkipPaysPlacements().insert(adPlacement);
    else
        SkipPaysPlacements().erase(adPlacement);
}

bool AdModel::SkipPays(const std::string& adPlacement) {
    return SkipPaysPlacements().count(adPlacement) > 0;
}

void AdModel::ClearSkipPays() {
    SkipPaysPlacements().clear();
}

}  // namespace sdk
