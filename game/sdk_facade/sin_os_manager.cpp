#include "game/sdk_facade/sin_os_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "foundation/events/event_ma.h"
#include "foundation/util/double_extensions.h"
#include "foundation/util/game_util.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_sdk_hooks.h"
#include "localisation/i18n.h"

void RewardSdkHooks::Clear() {
    login = {};
    loggedIn = {};
    auditSwitch = {};
    balanceSwitch = {};
    sceneEntrance = {};
    extendsSceneEntrance = {};
    playAd = {};
    showFeature = {};
    removeFeature = {};
    showSocialFeature = {};
    withdraw = {};
    subUserScore = {};
    trackGamePass = {};
    trackKeyEvent = {};
    getAchieveData = {};
    showAchieveReward = {};
    showDailyTaskGuide = {};
    openRateGuide = {};
    currencySysCode = {};
    showToast = {};
    loginAgain = {};
}

SinOSManager& SinOSManager::Instance() {
    static SinOSManager* instance = new SinOSManager;
    return *instance;
}

void SinOSManager::ResetForTests() {
    *this = SinOSManager();
}

void SinOSManager::InitSDK(std::function<void()> success, std::function<void()> fail) {
    auto failed = [fail] {
        if (fail) fail();
        engine::Log::Error(
            "初始化失败,请检查配置文件(SDKConfig)中数据是否正确,如果正确请查看配置文件(SDKConfig)中Is Debug "
            "选项是否关闭");
    };
    if (!RewardSdkHooks::login) {
        failed();
        return;
    }
    RewardSdkHooks::login(
        [success] {
            engine::Log::Info("初始化成功");
            if (success) success();
        },
        failed);
}

bool SinOSManager::SceneEntrance(SceneType type) const {
    return RewardSdkHooks::sceneEntrance && RewardSdkHooks::sceneEntrance(type);
}

bool SinOSManager::ExtendsSceneEntrance(ExtendsSceneType type) const {
    return RewardSdkHooks::extendsSceneEntrance && RewardSdkHooks::extendsSceneEntrance(type);
}

bool SinOSManager::AudioMode() const {
    bool loggedIn = RewardSdkHooks::loggedIn && RewardSdkHooks::loggedIn();
    if (!loggedIn) return true;
    return RewardSdkHooks::auditSwitch && RewardSdkHooks::auditSwitch();
}

int SinOSManager::BalanceStatus() const {
    bool loggedIn = RewardSdkHooks::loggedIn && RewardSdkHooks::loggedIn();
    if (!loggedIn || !RewardSdkHooks::balanceSwitch) return 0;
    return RewardSdkHooks::balanceSwitch();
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
    if (!RewardSdkHooks::playAd) {
        // No advertisement module: the load fails at once.
        engine::Log::Warning("SinOSManager: no advertisement module for \"" + adPlacement + "\"");
        callbacks[adCallbackType::loadFail]();
        return;
    }
    RewardSdkHooks::playAd(adPlacement, adType, std::move(callbacks));
}

void SinOSManager::Withdraw(int sysCodeIdx) {
    if (RewardSdkHooks::withdraw) RewardSdkHooks::withdraw(sysCodeIdx);
}

void SinOSManager::SubUserScore(int sysCodeIdx, const std::string& coinCode, double nCount,
                                std::function<void()> success, std::function<void()> fail) {
    if (!RewardSdkHooks::subUserScore) {
        if (fail) fail();
        return;
    }
    RewardSdkHooks::subUserScore(sysCodeIdx, coinCode, nCount, std::move(success), std::move(fail));
}

void SinOSManager::ShowFeature(SceneType type) {
    if (RewardSdkHooks::showFeature) RewardSdkHooks::showFeature(type);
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
    if (RewardSdkHooks::removeFeature) RewardSdkHooks::removeFeature(SceneType::FloatBox);
}

void SinOSManager::RemoveBubbleBox() {
    if (RewardSdkHooks::removeFeature) RewardSdkHooks::removeFeature(SceneType::BubbleBox);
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
    if (RewardSdkHooks::trackGamePass) RewardSdkHooks::trackGamePass(level);
}

void SinOSManager::TrackKeyEvent(const std::vector<std::string>& values) {
    if (RewardSdkHooks::trackKeyEvent) RewardSdkHooks::trackKeyEvent(values);
}

void SinOSManager::GetAchieveData(std::function<void(int)> result) {
    if (RewardSdkHooks::getAchieveData) {
        RewardSdkHooks::getAchieveData(std::move(result));
        return;
    }
    if (result) result(0);
}

void SinOSManager::ShowAchieveReward(std::function<void()> result) {
    if (RewardSdkHooks::showAchieveReward) {
        RewardSdkHooks::showAchieveReward(std::move(result));
        return;
    }
    if (result) result();
}

void SinOSManager::CurrencyUpdate(const std::string& sysCode, double amount) {
    auto code = [](int i) {
        return RewardSdkHooks::currencySysCode ? RewardSdkHooks::currencySysCode(i) : std::string();
    };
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
    return foundation::DoubleExtensions::ToCurrencyString(amount, true);
}
