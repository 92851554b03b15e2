// Where the reward SDK plugs into the game's facade. Each hook may be empty: the facade then
// gives the answer of an SDK whose feature is not there (closed, hidden, failed).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/sdk_facade/reward_types.h"

/// One advertisement play's actions by event; each runs at most once.
using AdCallbacks = std::map<adCallbackType, std::function<void()>>;

/// What the diagnostics panel shows of a login.
struct LoginDiagnostics {
    std::string countryCode;  // the account's country
    std::string ctime;        // the account's creation time
    bool mstatus = false;     // audit switch
    // Scene switches, as the server sends them.
    int Checkin = 0, LuckyScratch = 0, LuckyWheel = 0, Slot = 0;
    int Openbox__popup = 0, Openbox__bubble = 0, Openbox__offline = 0;
    int Balance = 0;
};

/// Static hooks the SDK fills in when its parts start.
struct RewardSdkHooks {
    /// Logs in (coin refresh on); exactly one of the two callbacks runs. The SDK delivers every
    /// balance it learns to SinOSManager::CurrencyUpdate.
    static inline std::function<void(std::function<void()> success, std::function<void()> fail)> login;
    /// True once the login has answered successfully.
    static inline std::function<bool()> loggedIn;
    /// The login's audit switch (mstatus).
    static inline std::function<bool()> auditSwitch;
    /// The login's raw Balance switch value.
    static inline std::function<int()> balanceSwitch;
    /// Whether a reward or social feature is open.
    static inline std::function<bool(SceneType)> sceneEntrance;
    static inline std::function<bool(ExtendsSceneType)> extendsSceneEntrance;
    /// Plays an advertisement and reports its events through the callbacks.
    static inline std::function<void(const std::string& placement, AdType type, AdCallbacks callbacks)>
        playAd;
    /// Shows a reward feature view (sign-in, boxes, slot ...); the facade checks its switch first.
    static inline std::function<void(SceneType)> showFeature;
    /// Removes the float or bubble box entrance.
    static inline std::function<void(SceneType)> removeFeature;
    /// Shows a social feature ("Invite", "Friends", "NoviceTask").
    static inline std::function<void(const std::string& type)> showSocialFeature;
    /// Opens the native withdrawal page for a currency index.
    static inline std::function<void(int sysCodeIdx)> withdraw;
    /// Spends coins of a currency index; exactly one of the callbacks runs.
    static inline std::function<void(int sysCodeIdx, const std::string& coinCode, double amount,
                                     std::function<void()> success, std::function<void()> fail)>
        subUserScore;
    /// Reports: a passed level, and a key event with its values.
    static inline std::function<void(int level)> trackGamePass;
    static inline std::function<void(const std::vector<std::string>& values)> trackKeyEvent;
    /// The achievement bar's next box index, and claiming the reached box.
    static inline std::function<void(std::function<void(int)> result)> getAchieveData;
    static inline std::function<void(std::function<void()> result)> showAchieveReward;
    /// The daily-task guide view and the rate guide.
    static inline std::function<void()> showDailyTaskGuide;
    static inline std::function<void()> openRateGuide;
    /// The sysCode of a currency index (0 silver, 1 gold), "" when not configured.
    static inline std::function<std::string(int index)> currencySysCode;

    /// Asks the login information again; the answer comes to the callback when there is one.
    static inline std::function<void(std::function<void(const LoginDiagnostics&)>)> loginAgain;
    /// Shows a short message with the text of a game text key (default: the game overlay's toast).
    static inline std::function<void(const std::string& key)> showToast;

    /// Empties every hook (tests).
    static void Clear();
};
