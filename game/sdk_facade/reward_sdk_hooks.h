// Stand-ins the game's own tests still set in place of an advertisement module, a toast and the
// daily-task guide. Production code sets none of them; they go once those tests use the SDK's
// bridge and feature registry instead.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/sdk_facade/reward_types.h"

/// One advertisement play's actions by event; each runs at most once.
using AdCallbacks = sdk::AdCallbacks;

/// Test stand-ins; empty ones are skipped.
struct RewardSdkHooks {
    /// Plays an advertisement and reports its events through the callbacks.
    static inline std::function<void(const std::string& placement, AdType type, AdCallbacks callbacks)>
        playAd;
    /// Shows the daily-task guide.
    static inline std::function<void()> showDailyTaskGuide;
    /// Shows a short message with the text of a game text key (default: the game overlay's toast).
    static inline std::function<void(const std::string& key)> showToast;

    /// Empties every stand-in (tests).
    static void Clear();
};
