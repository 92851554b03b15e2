// The latest known balance of every configured coin account, and who hears about changes.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/coins/coin_records.h"

namespace sdk {

/// Static balance cache. Subscribers of scoreSyncListener hear (sysCode, amount) in subscription order.
class ScoreInfoSys {
public:
    using Listener = std::function<void(const std::string& sysCode, double amount)>;

    /// Adds a balance subscriber (never removed).
    static void AddScoreSyncListener(Listener listener);
    /// Calls every subscriber.
    static void NotifyScoreSync(const std::string& sysCode, double amount);

    /// The last coin-type list received.
    static std::optional<std::vector<QuorraCoinConfig>> coinConfigArr;
    /// The last known account of each code.
    static std::map<std::string, QuorraCoinModel> coinModelDic;

    /// After login: fetch the coin types (stored) and every configured account.
    static void InitUserScoreInfo();
    /// Queries every configured currency's account; each answer is cached and announced.
    static void UpdateUserAllScoreInfo();
    /// A balance learned from a server answer: cached (when the code is known) and announced.
    static void UpdateScore(const std::string& sysCode, double coinAmount);
    /// The cached account of sysCode, if any.
    static std::optional<QuorraCoinModel> GetUserScoreInfoBySysCode(const std::string& sysCode);

    /// Drops subscribers and caches (tests).
    static void Reset();

private:
    static std::vector<Listener> listeners_;
};

}  // namespace sdk
