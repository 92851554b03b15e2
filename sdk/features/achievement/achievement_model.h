// The achievement bar's client of the reward server: the next box (how many boxes were claimed and
// the box thresholds) and the claim of the reached box, which pays and moves the balance.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/ui/hv_data.h"

/// The server's achievement record.
struct HVAchievementConfig {
    /// Box thresholds in percent, one per box, ascending.
    std::vector<int> scores;
};

/// The common reward data plus the achievement record.
struct HVData_Achievement : sdk::HVDataCommon {
    HVAchievementConfig config;
};

/// Requests of the achievement boxes (one process-wide model).
class AchievementModel {
public:
    using Success = std::function<void(const HVData_Achievement&)>;
    using Fail = std::function<void(const std::string&)>;

    static AchievementModel& Instance();

    /// The claims so far (ads.currentLevel) and the thresholds.
    void GetData(bool showLoading, Success success, Fail fail);
    /// Claims the reached box; the balance is synchronised before success.
    void ReachReward(bool showLoading, Success success, Fail fail);

    /// Index of the next box from a record: claims modulo the number of boxes; -1 with the reason
    /// when the thresholds are empty, out of 1..100 or not ascending.
    static int NextBox(const HVData_Achievement& data, std::string& error);
};
