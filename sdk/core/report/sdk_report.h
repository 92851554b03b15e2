// The reporters features call: reward SDK events, social events and attribution events.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/bridge/platform_util.h"

namespace sdk {

/// Reward SDK events (fire and forget).
class SDKReport {
public:
    static void TrackLogin(double interval, bool isSucessful);
    static void TrackDoubleReward(double interval, const std::string& pageName);
    static void TrackGamePass(int level, std::optional<EventValues> values = std::nullopt);
    /// "key1", "key2", ... in array order.
    static void TrackKeyEvent(const std::optional<std::vector<std::string>>& values);
    static void AchievementAdClick();
    static void AchievementAdShow();
    static void AchievementAdSuccess();
    static void AchievementAdFailed();

    /// Seconds with two decimals and thousands separators ("0.53", "1,234.50").
    static std::string FormatN2(double value);

private:
    static void Report(const std::string& eventName, const std::optional<EventValues>& values);
};

/// Social feature events (fire and forget).
class SDKExtendsReport {
public:
    static void Report(const std::string& eventName, const std::optional<EventValues>& values = std::nullopt);
    static void TrackInviteEntranceClick();
    static void TrackInviteEntranceShow();
    static void TrackInvitePageShow();
    static void TrackInviteClick();
};

/// Attribution events; nothing is logged.
class SDKExtendsAFReport {
public:
    static void Report(const std::string& eventName, const std::optional<EventValues>& values = std::nullopt);
};

}  // namespace sdk
