// The game's single doorway into the reward SDK: start-up, feature switches and openers,
// advertisements, coins, reports, and the balance handler that turns SDK balances into the
// player's coin mirrors and the coin events. A feature the SDK has not registered answers as a
// closed feature: switches false, counters hidden, nothing opens.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/sdk_facade/reward_types.h"

namespace engine::ui {
class Text;
}

/// The facade; one instance for the process.
class SinOSManager {
public:
    /// The single facade, created on first use.
    static SinOSManager& Instance();

    bool fCoinInit = false;         // the silver balance has been received once
    bool fGoldCoinInit = false;     // the gold balance has been received once
    bool hasShowTaskGuide = false;  // the daily-task guide was shown in this run
    float cash = -1;                // last gold (cash) balance; -1 until known
    float coin = -1;                // last silver balance; -1 until known
    bool ShowGuideCoin = false;     // show the silver guide when the next facade-opened view closes
    bool ShowGuideGoldCoin = false;
    /// The play screen's counter a coin guide points at ("coin" silver, "cash" gold), or null when the
    /// play screen is not up. Set by the play screen; unset, no coin guide shows.
    std::function<engine::ui::Text*(const std::string& key)> coinCounter;

    /// Starts the SDK (login with coin refresh); exactly one callback runs.
    void InitSDK(std::function<void()> success, std::function<void()> fail);
    /// Whether a reward feature is open.
    bool SceneEntrance(SceneType type) const;
    /// Whether a social feature is open.
    bool ExtendsSceneEntrance(ExtendsSceneType type) const;
    /// Holds the popup, bubble and float boxes (a level end is pending) or frees them.
    void HoldRewardBoxes(bool held);
    /// Whether an SDK view or an advertisement covers the game.
    bool SdkCoversGame() const;
    /// Audit mode: true when forced, when not logged in or when the login's audit switch is on.
    bool AudioMode() const;
    /// Audit mode asked for on the command line: held for the whole run whatever the login answers.
    bool forceAudit = false;
    /// The login's raw Balance switch; 0 when not logged in (counters hidden).
    int BalanceStatus() const;
    /// Plays an advertisement: close runs success; a failed load runs fail (with a toast for
    /// rewarded ones).
    void AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
                std::function<void()> fail);
    /// Opens the native withdrawal page of a currency (0 silver, 1 gold).
    void Withdraw(int sysCodeIdx);
    /// Spends coins; success also refreshes the balances.
    void SubUserScore(int sysCodeIdx, const std::string& coinCode, double nCount,
                      std::function<void()> success, std::function<void()> fail);

    // Feature openers: each shows its feature when the SDK has it and its switch is on.
    void OpenSignInView();
    void OpenOfflineBox();
    void OpenTurntable();
    void OpenSlot();
    void OpenScratchCard();
    void OpenFloatBox();
    void OpenBubbleBox();
    void OpenPopupBox();
    void RemoveFloatBox();
    void RemoveBubbleBox();
    void OpenInviteTask();
    void OpenFriendsPrize();
    void OpenNoviceTask();
    /// Once per run: the daily-task guide.
    void ShowDailyTaskGuide();
    void OpenRateGuide();

    /// Reports a passed level.
    void TrackGamePass(int level);
    /// Reports a key event with its values.
    void TrackKeyEvent(const std::vector<std::string>& values);
    /// Which achievement box comes next (0 when unknown).
    void GetAchieveData(std::function<void(int)> result);
    /// Claims the reached achievement box.
    void ShowAchieveReward(std::function<void()> result);

    /// Balance notification: stores the balance in PlayerData and raises the coin events.
    void CurrencyUpdate(const std::string& sysCode, double amount);
    /// The one text form of amounts (cash formatting with adjustment on).
    std::string GetCurrencyString(double amount) const;

    /// Back to the state of a fresh start (tests).
    void ResetForTests();

private:
    SinOSManager() = default;
    void ShowFeature(SceneType type);
};
