#include "game/sdk_facade/sin_os_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "foundation/events/event_ma.h"
#include "foundation/overlay/game_util.h"
#include "foundation/util/double_extensions.h"
#include "game/achievement/achievement_model.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_sdk_hooks.h"
#include "game/sdk_facade/sin_view_imp.h"
#include "localisation/i18n.h"
#include "sdk/core/frame_const.h"
#include "sdk/core/lumo_sdk.h"
#include "sdk/core/score_info_sys.h"
#include "sdk/core/score_sys_model.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_report.h"
#include "sdk/features/ads/ad_model.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/offline_box/offline_box_module.h"
#include "sdk/features/settlement/settlement_model.h"
#include "sdk/features/sign_in/sign_in_module.h"

void RewardSdkHooks::Clear() {
    extendsSceneEntrance = {};
    playAd = {};
    showFeature = {};
    removeFeature = {};
    showSocialFeature = {};
    withdraw = {};
    getAchieveData = {};
    showAchieveReward = {};
    showDailyTaskGuide = {};
    openRateGuide = {};
    showToast = {};
}

namespace {

// The sysCode of a configured currency (0 silver, 1 gold), "" when the list is shorter.
std::string CurrencySysCode(int index) {
    const auto& list = sdk::SDKConfig::Instance().currencyConfig;
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].sysCode : std::string();
}

}  // namespace

SinOSManager& SinOSManager::Instance() {
    static SinOSManager* instance = new SinOSManager;
    return *instance;
}

void SinOSManager::ResetForTests() {
    *this = SinOSManager();
}

void SinOSManager::InitSDK(std::function<void()> success, std::function<void()> fail) {
    sdk::ScoreInfoSys::AddScoreSyncListener([](const std::string& sysCode, double amount) {
        SinOSManager::Instance().CurrencyUpdate(sysCode, amount);
    });
    sdk::LumoSDK::SDKInit(
        [success](const sdk::LoginInfo&) {
            engine::Log::Info("初始化成功");
            if (success) success();
            sdk::LumoSDK::RequestIDFA([](const std::string&) {});
        },
        [fail] {
            if (fail) fail();
            engine::Log::Error(
                "初始化失败,请检查配置文件(SDKConfig)中数据是否正确,如果正确请查看配置文件(SDKConfig)中Is "
                "Debug "
                "选项是否关闭");
        },
        true);
}

bool SinOSManager::SceneEntrance(SceneType type) const {
    return sdk::LumoSDK::SceneEntrance(type);
}

bool SinOSManager::ExtendsSceneEntrance(ExtendsSceneType type) const {
    return RewardSdkHooks::extendsSceneEntrance && RewardSdkHooks::extendsSceneEntrance(type);
}

bool SinOSManager::AudioMode() const {
    const auto& login = sdk::FrameConst::loginInfo;
    return !login || login->configDto.mstatus;
}

int SinOSManager::BalanceStatus() const {
    const auto& login = sdk::FrameConst::loginInfo;
    return login ? login->configDto.gameScenesMap.Balance : 0;
}

void SinOSManager::AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
                          std::function<void()> fail) {
    AdCallbacks callbacks;
    callbacks[adCallbackType::loadShow] = [] {};
    callbacks[adCallbackType::loadFail] = [adType, fail] {
        if (adType == AdType::reward) {
            if (RewardSdkHooks::showToast)
                RewardSdkHooks::showToast("6");
            else if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
                overlay->ShowToast(i18n::t("6"));
        }
        if (fail) fail();
    };
    callbacks[adCallbackType::close] = [success] {
        if (success) success();
    };
    callbacks[adCallbackType::playFinish] = [] {};
    if (RewardSdkHooks::playAd) {
        RewardSdkHooks::playAd(adPlacement, adType, std::move(callbacks));
        return;
    }
    sdk::AdModel::Play(adPlacement, adType, sdk::BannerType::size_smart, std::move(callbacks));
}

void SinOSManager::Withdraw(int sysCodeIdx) {
    if (RewardSdkHooks::withdraw) RewardSdkHooks::withdraw(sysCodeIdx);
}

void SinOSManager::SubUserScore(int sysCodeIdx, const std::string& coinCode, double nCount,
                                std::function<void()> success, std::function<void()> fail) {
    std::string sysCode = CurrencySysCode(sysCodeIdx);
    if (sysCode.empty()) {
        engine::Log::Error("SinOSManager.SubUserScore: no currency " + std::to_string(sysCodeIdx) +
                           " is configured");
        if (fail) fail();
        return;
    }
    sdk::ScoreSysModel::SubUserScore(
        sysCode, coinCode, "shop score", nCount,
        [success](const sdk::QuorraCreditsModel&) {
            if (success) success();
            sdk::ScoreInfoSys::InitUserScoreInfo();
        },
        [fail] {
            if (fail) fail();
        });
}

void SinOSManager::ShowFeature(SceneType type) {
    if (RewardSdkHooks::showFeature) {
        RewardSdkHooks::showFeature(type);
        return;
    }
    auto listener = std::make_shared<SinViewImp>(type);
    switch (type) {
        case SceneType::PopupBox:
            sdk::OpenPopupBox(listener);
            break;
        case SceneType::BubbleBox:
            sdk::OpenBubbleBox(listener);
            break;
        case SceneType::FloatBox:
            sdk::OpenFloatBox(listener);
            break;
        case SceneType::SignIn:
            sdk::OpenSignIn(listener);
            break;
        case SceneType::OfflineBox:
            sdk::AutoShowOfflineBox(listener);
            break;
        default:
            // Slot, turntable and scratch card are not part of the SDK yet.
            engine::Log::Info("SinOSManager: no view for feature " + std::to_string(int(type)));
            break;
    }
}

void SinOSManager::OpenSignInView() {
    if (SceneEntrance(SceneType::SignIn)) ShowFeature(SceneType::SignIn);
}

void SinOSManager::OpenOfflineBox() {
    engine::Log::Info("OfflineBox Open");
    if (SceneEntrance(SceneType::OfflineBox)) ShowFeature(SceneType::OfflineBox);
}

// The feature models check their own switches.
void SinOSManager::OpenTurntable() {
    ShowFeature(SceneType::Turntable);
}
void SinOSManager::OpenSlot() {
    ShowFeature(SceneType::Slot);
}
void SinOSManager::OpenScratchCard() {
    ShowFeature(SceneType::ScratchCard);
}
void SinOSManager::OpenFloatBox() {
    ShowFeature(SceneType::FloatBox);
}
void SinOSManager::OpenBubbleBox() {
    ShowFeature(SceneType::BubbleBox);
}
void SinOSManager::OpenPopupBox() {
    ShowFeature(SceneType::PopupBox);
}

void SinOSManager::RemoveFloatBox() {
    if (RewardSdkHooks::removeFeature)
        RewardSdkHooks::removeFeature(SceneType::FloatBox);
    else
        sdk::RemoveFloatBox();
}

void SinOSManager::RemoveBubbleBox() {
    if (RewardSdkHooks::removeFeature)
        RewardSdkHooks::removeFeature(SceneType::BubbleBox);
    else
        sdk::RemoveBubbleBox();
}

void SinOSManager::OpenInviteTask() {
    if (RewardSdkHooks::showSocialFeature) RewardSdkHooks::showSocialFeature("Invite");
}

void SinOSManager::OpenFriendsPrize() {
    if (RewardSdkHooks::showSocialFeature) RewardSdkHooks::showSocialFeature("Friends");
}

void SinOSManager::OpenNoviceTask() {
    if (RewardSdkHooks::showSocialFeature) RewardSdkHooks::showSocialFeature("NoviceTask");
}

void SinOSManager::ShowDailyTaskGuide() {
    if (hasShowTaskGuide) return;
    hasShowTaskGuide = true;
    if (RewardSdkHooks::showDailyTaskGuide) RewardSdkHooks::showDailyTaskGuide();
}

void SinOSManager::OpenRateGuide() {
    if (RewardSdkHooks::openRateGuide) RewardSdkHooks::openRateGuide();
}

void SinOSManager::TrackGamePass(int level) {
    sdk::SDKReport::TrackGamePass(level);
}

void SinOSManager::TrackKeyEvent(const std::vector<std::string>& values) {
    sdk::SDKReport::TrackKeyEvent(values);
}

void SinOSManager::GetAchieveData(std::function<void(int)> result) {
    if (RewardSdkHooks::getAchieveData) {
        RewardSdkHooks::getAchieveData(std::move(result));
        return;
    }
    AchievementModel::Instance().GetData(
        false,
        [result](const HVData_Achievement& data) {
            std::string error;
            const int next = AchievementModel::NextBox(data, error);
            if (next < 0)
                engine::Log::Error("GetAchieveData: " + error);
            else
                engine::Log::Info("<color=#00FF00>成就配置</color> 下一个宝箱是第" +
                                  std::to_string(next + 1) + "个宝箱");
            if (result) result(next < 0 ? 0 : next);
        },
        [result](const std::string&) {
            if (result) result(0);
        });
}

void SinOSManager::ShowAchieveReward(std::function<void()> result) {
    if (RewardSdkHooks::showAchieveReward) {
        RewardSdkHooks::showAchieveReward(std::move(result));
        return;
    }
    AchievementModel::Instance().ReachReward(
        true,
        [result](const HVData_Achievement& data) {
            const int boxes = int(data.config.scores.size());
            const int claims = data.ads ? data.ads->currentLevel : 0;
            const int n = boxes > 0 && claims % boxes != 0 ? claims % boxes : boxes;
            engine::Log::Info("<color=#00FF00>成就奖励</color> 领取第" + std::to_string(n) + "个宝箱");
            sdk::SettlementModel::Show(static_cast<const sdk::HVDataCommon&>(data), SceneType::Achievement,
                                       std::make_shared<SinViewImp>(SceneType::Achievement));
            if (result) result();
        },
        [result](const std::string&) {
            if (result) result();
        });
}

void SinOSManager::CurrencyUpdate(const std::string& sysCode, double amount) {
    auto code = CurrencySysCode;
    PlayerData& player = PlayerData::I();
    if (std::string silver = code(0); !silver.empty() && sysCode == silver) {
        coin = float(amount);
        if (!fCoinInit) {
            player.SetSilverCoin(coin);
            foundation::EventMa::Notify(SDKInitCoin::EventId(), coin);
            fCoinInit = true;
            return;
        }
        float stored = player.SilverCoin();
        if (coin > stored) {
            foundation::EventMa::Notify(GetCoin::EventId());
            if (stored < 0.001f && coin > 0.001f) ShowGuideCoin = true;
        }
        player.SetSilverCoin(coin);
    } else if (std::string gold = code(1); !gold.empty() && sysCode == gold) {
        cash = float(amount);
        if (!fGoldCoinInit) {
            player.SetGoldCoin(cash);
            foundation::EventMa::Notify(SDKInitGoldCoin::EventId(), cash);
            fGoldCoinInit = true;
            return;
        }
        float stored = player.GoldCoin();
        if (cash > stored) {
            foundation::EventMa::Notify(GetGoldCoin::EventId());
            if (stored < 0.001f && cash > 0.001f) ShowGuideGoldCoin = true;
        }
        player.SetGoldCoin(cash);
    }
}

std::string SinOSManager::GetCurrencyString(double amount) const {
    // Balances come from the server: whatever it sends, the counter shows a short, sane text.
    constexpr double kMaxShown = 999e18;  // "999Q"
    if (!(amount > 0)) amount = 0;        // negative and NaN
    return foundation::DoubleExtensions::ToCurrencyString(std::min(amount, kMaxShown), true);
}
