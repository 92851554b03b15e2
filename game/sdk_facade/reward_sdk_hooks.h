// Where reward SDK modules that are not written yet plug into the game's facade (login, switches,
// balances, spending, reports, advertisements and the boxes go straight to the SDK). Each hook may
// be empty: the facade then gives the answer of a feature that is not there (closed, failed).
#pragma once
#include <functional>
#include <string>

#include "game/sdk_facade/reward_types.h"

/// Static hooks the SDK's feature modules fill in when they start.
struct RewardSdkHooks {
    /// Whether a social feature is open.
    static inline std::function<bool(ExtendsSceneType)> extendsSceneEntrance;
    /// Shows a reward feature view not yet wired (sign-in, offline box, turntable, slot, scratch card).
    static inline std::function<void(SceneType)> showFeature;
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
