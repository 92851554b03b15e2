// Overrides for the facade's way into the SDK's feature modules (login, switches, balances,
// spending and reports go straight to the SDK core). An empty hook means the SDK's own module
// (advertisements, settlement, boxes), or, for a feature not built yet, the answer of a feature
// that is not there (closed, hidden, failed).
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/sdk_facade/reward_types.h"

/// One advertisement play's actions by event; each runs at most once.
using AdCallbacks = sdk::AdCallbacks;

/// Static hooks the SDK's feature modules fill in when they start.
struct RewardSdkHooks {
    /// Whether a social feature is open.
    static inline std::function<bool(ExtendsSceneType)> extendsSceneEntrance;
    /// Plays an advertisement and reports its events through the callbacks.
    static inline std::function<void(const std::string& placement, AdType type, AdCallbacks callbacks)>
        playAd;
    /// Shows a reward feature view (sign-in, boxes, slot ...); the facade checks switches it owns.
    static inline std::function<void(SceneType)> showFeature;
    /// Removes the float or bubble box entrance.
    static inline std::function<void(SceneType)> removeFeature;
    /// Shows a social feature ("Invite", "Friends", "NoviceTask").
    static inline std::function<void(const std::string& type)> showSocialFeature;
    /// Opens the native withdrawal page for a currency index.
    static inline std::function<void(int sysCodeIdx)> withdraw;
    /// The achievement bar's next box index, and claiming the reached box.
    static inline std::function<void(std::function<void(int)> result)> getAchieveData;
    static inline std::function<void(std::function<void()> result)> showAchieveReward;
    /// The daily-task guide view and the rate guide.
    static inline std::function<void()> showDailyTaskGuide;
    static inline std::function<void()> openRateGuide;
    /// Shows a short message with the text of a game text key (default: the game overlay's toast).
    static inline std::function<void(const std::string& key)> showToast;

    /// Empties every hook (tests).
    static void Clear();
};
