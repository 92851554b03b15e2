/*
 * Connects the game to the reward SDK: login, feature switches, advertisements, spending and
 * balances. InitSDK registers a balance listener and then logs in; synced amounts arrive in
 * CurrencyUpdate, which mirrors them into PlayerData and raises the coin events. Reward features
 * open through ShowFeature and the feature registry, social ones through the registry directly.
 * The hooks in RewardSdkHooks, when set, take the place of the real advertisement, toast and task
 * guide.
 */
#include "game/sdk_facade/sin_os_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "foundation/events/event_ma.h"
#include "foundation/overlay/game_util.h"
#include "foundation/util/double_extensions.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_sdk_hooks.h"
#include "game/sdk_facade/sin_view_imp.h"
#include "localisation/i18n.h"
#include "sdk/cashout/withdraw/withdraw_model.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/coins/score_sys_model.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/features/achievement/achievement_model.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/box_hold.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"

// A hook left set would keep diverting calls, such as AdPlay's, in whatever runs next.
void RewardSdkHooks::Clear() {
    playAd = {};
    showDailyTaskGuide = {};
    showToast = {};
}

namespace {

// The sysCode of a configured currency (0 silver, 1 gold), "" when the list is shorter.
std::string CurrencySysCode(int index) {
    // An empty result means "not configured": Withdraw and SubUserScore log an error and stop, and
    // CurrencyUpdate skips that currency.
    const auto& list = sdk::SDKConfig::Instance().currencyConfig;
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].sysCode : std::string();
}

}  // namespace

SinOSManager& SinOSManager::Instance() {
    // Allocated once and never deleted, so it outlives static destruction. ResetForTests assigns
    // over this same object, which keeps references to it valid.
    static SinOSManager* instance = new SinOSManager;
    return *instance;
}

void SinOSManager::ResetForTests() {
    *this = SinOSManager();
}

void SinOSManager::InitSDK(std::function<void()> success, std::function<void()> fail) {
    // Registered before SDKInit, so that a balance synced during login already reaches
    // CurrencyUpdate.
    sdk::ScoreInfoSys::AddScoreSyncListener([](const std::string& sysCode, double amount) {
        SinOSManager::Instance().CurrencyUpdate(sysCode, amount);
    });
    sdk::LumoSDK::SDKInit(
        [success](const sdk::LoginInfo&) {
            engine::Log::Info("初始化成功");
            if (success) success();
            // Requested only after a successful login and after the caller's success step; the
            // answer is ignored.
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
    // A social feature that is not built has no registration and stays closed.
    return sdk::FeatureRegistry::Has(type) && sdk::social::LumoSDKExtends::SceneEntrance(type);
}

bool SinOSManager::AudioMode() const {
    const auto& login = sdk::FrameConst::loginInfo;
    // Falls back to audit mode: without a login answer this is true, whatever the server would
    // say. After login the server's switch decides, unless forceAudit is set.
    return forceAudit || !login || login->configDto.mstatus;
}

int SinOSManager::BalanceStatus() const {
    const auto& login = sdk::FrameConst::loginInfo;
    return login ? login->configDto.gameScenesMap.Balance : 0;
}

// Runs success when the advertisement closes, and fail when it cannot load or cannot show. Both
// callbacks may be empty.
void SinOSManager::AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
                          std::function<void()> fail) {
    AdCallbacks callbacks;
    callbacks[adCallbackType::loadShow] = [] {};
    callbacks[adCallbackType::loadFail] = [adType, fail] {
        // Only a failed reward advertisement shows a message; other kinds just call fail. The hook
        // receives the text key itself, the overlay the translated text.
        if (adType == AdType::reward) {
            if (RewardSdkHooks::showToast)
                RewardSdkHooks::showToast("6");
            else if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
                overlay->ShowToast(i18n::t("6"));
        }
        if (fail) fail();
    };
    // A play that cannot show ends like a failed load, so callers waiting on it are freed.
    callbacks[adCallbackType::willShowFail] = [fail] {
        if (fail) fail();
    };
    callbacks[adCallbackType::close] = [success] {
        if (success) success();
    };
    // Close pays here, watched to the end or not.
    sdk::AdModel::SetSkipPays(adPlacement, true);
    // Deliberately does nothing: close already runs success, so acting here too would pay a fully
    // watched advertisement twice.
    callbacks[adCallbackType::playFinish] = [] {};
    if (RewardSdkHooks::playAd) {
        RewardSdkHooks::playAd(adPlacement, adType, std::move(callbacks));
        // The callbacks have been moved into the hook, so going on to AdModel::Play would start a
        // second play with a moved-from map.
        return;
    }
    sdk::AdModel::Play(adPlacement, adType, sdk::BannerType::size_smart, std::move(callbacks));
}

void SinOSManager::Withdraw(int sysCodeIdx) {
    const std::string sysCode = CurrencySysCode(sysCodeIdx);
    if (sysCode.empty()) {
        engine::Log::Error("SinOSManager.Withdraw: no currency " + std::to_string(sysCodeIdx) +
                           " is configured");
        return;
    }
    sdk::WithdrawModel::OpenWithdraw(sysCode);
}

void SinOSManager::SubUserScore(int sysCodeIdx, const std::string& coinCode, double nCount,
                                std::function<void()> success, std::function<void()> fail) {
    std::string sysCode = CurrencySysCode(sysCodeIdx);
    if (sysCode.empty()) {
        engine::Log::Error("SinOSManager.SubUserScore: no currency " + std::to_string(sysCodeIdx) +
                           " is configured");
        // With no such currency, fail runs before this function returns, not later as a server
        // answer would.
        if (fail) fail();
        return;
    }
    sdk::ScoreSysModel::SubUserScore(
        sysCode, coinCode, "shop score", nCount,
        [success](const sdk::QuorraCreditsModel&) {
            // The caller's success runs before the balances are requested again, so it cannot
            // count on PlayerData already showing the deduction.
            if (success) success();
            sdk::ScoreInfoSys::InitUserScoreInfo();
        },
        [fail] {
            if (fail) fail();
        });
}

void SinOSManager::HoldRewardBoxes(bool held) {
    sdk::HoldRewardBoxes(held);
}

bool SinOSManager::SdkCoversGame() const {
    // Advertisements are counted separately, so one that plays with no SDK view open still covers
    // the game.
    return sdk::SDKUIManager::Instance().AnyViewShown() || sdk::AdModel::Playing() > 0;
}

void SinOSManager::ShowFeature(SceneType type) {
    // A feature whose module is not built has no registration.
    if (!sdk::FeatureRegistry::Open(type, std::make_shared<SinViewImp>(type)))
        engine::Log::Info("SinOSManager: no view for feature " + std::to_string(int(type)));
}

void SinOSManager::OpenSignInView() {
    // With the entrance switch off this does nothing and logs nothing.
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
    sdk::FeatureRegistry::Remove(SceneType::FloatBox);
}

void SinOSManager::RemoveBubbleBox() {
    sdk::FeatureRegistry::Remove(SceneType::BubbleBox);
}

void SinOSManager::OpenInviteTask() {
    sdk::FeatureRegistry::Open(ExtendsSceneType::InviteTask, std::make_shared<SinExtendsViewImp>("Invite"));
}

void SinOSManager::OpenFriendsPrize() {
    sdk::FeatureRegistry::Open(ExtendsSceneType::FriendPrize, std::make_shared<SinExtendsViewImp>("Friends"));
}

void SinOSManager::OpenNoviceTask() {
    sdk::FeatureRegistry::Open(ExtendsSceneType::NoviceTask,
                               std::make_shared<SinExtendsViewImp>("NoviceTask"));
}

void SinOSManager::ShowDailyTaskGuide() {
    if (hasShowTaskGuide) return;
    // Set before the guide is opened, so later calls are ignored even if the registry had nothing
    // to open.
    hasShowTaskGuide = true;
    if (RewardSdkHooks::showDailyTaskGuide)
        RewardSdkHooks::showDailyTaskGuide();
    else
        sdk::FeatureRegistry::Open(ExtendsSceneType::DailyTaskGuide, nullptr);
}

void SinOSManager::OpenRateGuide() {
    sdk::FeatureRegistry::Open(sdk::SceneCommonType::RateView, nullptr);
}

void SinOSManager::TrackGamePass(int level) {
    sdk::SDKReport::TrackGamePass(level);
}

void SinOSManager::TrackKeyEvent(const std::vector<std::string>& values) {
    sdk::SDKReport::TrackKeyEvent(values);
}

void SinOSManager::GetAchieveData(std::function<void(int)> result) {
    AchievementModel::Instance().GetData(
        false,
        [result](const HVData_Achievement& data) {
            std::string error;
            // The index counts from 0 and is negative on an error: index 2 is logged as box 3.
            const int next = AchievementModel::NextBox(data, error);
            if (next < 0)
                engine::Log::Error("GetAchieveData: " + error);
            else
                engine::Log::Info("<color=#00FF00>成就配置</color> 下一个宝箱是第" +
                                  std::to_string(next + 1) + "个宝箱");
            // An error is answered with 0, the same value as the first box, so the caller always
            // gets a usable index but cannot tell the two apart.
            if (result) result(next < 0 ? 0 : next);
        },
        [result](const std::string&) {
            if (result) result(0);
        });
}

// Claims the reached reward and shows its settlement. The callback also runs when the claim fails,
// then without a settlement, and is not told which happened.
void SinOSManager::ShowAchieveReward(std::function<void()> result) {
    AchievementModel::Instance().ReachReward(
        true,
        [result](const HVData_Achievement& data) {
            const int boxes = int(data.config.scores.size());
            const int claims = data.ads ? data.ads->currentLevel : 0;
            // Box number for the log line only, wrapping after each full round: with 5 boxes, 7
            // claims give box 2 and 10 claims give box 5. Testing boxes > 0 first avoids a
            // division by zero.
            const int n = boxes > 0 && claims % boxes != 0 ? claims % boxes : boxes;
            engine::Log::Info("<color=#00FF00>成就奖励</color> 领取第" + std::to_string(n) + "个宝箱");
            sdk::SettlementModel::Show(static_cast<const sdk::HVDataCommon&>(data), SceneType::Achievement,
                                       std::make_shared<SinViewImp>(SceneType::Achievement));
            // Follows the Show call directly; it is not tied to the player closing the settlement.
            if (result) result();
        },
        [result](const std::string&) {
            if (result) result();
        });
}

// Takes one synced balance. The first sync of each currency sets the baseline; later ones are
// compared with the stored balance to detect a gain. A code that matches neither currency is
// ignored.
void SinOSManager::CurrencyUpdate(const std::string& sysCode, double amount) {
    auto code = CurrencySysCode;
    PlayerData& player = PlayerData::I();
    // The emptiness test keeps an empty sysCode from matching a currency that is not configured.
    if (std::string silver = code(0); !silver.empty() && sysCode == silver) {
        coin = float(amount);
        // The first sync raises the init event and returns before the gain check. With 3 stored
        // from an earlier run and 10 arriving, the mirror becomes 10 but no GetCoin is raised.
        if (!fCoinInit) {
            player.SetSilverCoin(coin);
            foundation::EventMa::Notify(SDKInitCoin::EventId(), coin);
            fCoinInit = true;
            return;
        }
        // Must be read before SetSilverCoin below overwrites it, or no gain would ever be seen.
        float stored = player.SilverCoin();
        if (coin > stored) {
            // Raised before the new balance is stored: a listener that reads PlayerData still gets
            // the old amount, while coin already holds the new one.
            foundation::EventMa::Notify(GetCoin::EventId());
            // True only when the balance leaves zero: 0 to 0.5 sets the flag, 2 to 5 does not. The
            // 0.001 margin treats tiny float remainders as zero.
            if (stored < 0.001f && coin > 0.001f) ShowGuideCoin = true;
        }
        // Runs for drops too: going from 5 to 3 stores 3 without raising GetCoin.
        player.SetSilverCoin(coin);
    } else if (std::string gold = code(1); !gold.empty() && sysCode == gold) {
        cash = float(amount);
        // Gold has its own first-sync flag, so the two currencies may arrive in either order
        // without one using up the other's baseline.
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
    // The upper cap also covers infinity: 5e21 is shown as 999e18. NaN has to be replaced
    // beforehand, because std::min with NaN as its first argument returns NaN.
    return foundation::DoubleExtensions::ToCurrencyString(std::min(amount, kMaxShown), true);
}
