// Prizes, play counts and the JSON records the reward features read (HVAward, HVUserCoin, HVAds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sandbox/accounts.h"
#include "sandbox/api.h"

namespace sandbox {

// A prize resolved for one account: its amount is in micros of the coin, in the account's currency.
struct Award {
    std::string id;
    std::string sysCode;
    std::string coinCode;
    std::string coinRuleName;
    int64_t micros = 0;
    int doubles = 0;

    // The stored (JSON) form of an award, and back; Load gives nothing for empty or unreadable text.
    std::string Store() const;
    static std::optional<Award> Load(const std::string& stored);
};

// The prize for an account (cash prizes converted to the account's currency).
Award Resolve(const Config& cfg, const Prize& prize, const std::string& country);

// A prize drawn from a weighted table (the table must not be empty).
const Prize& Draw(const std::vector<Prize>& table);

// The HVAward record of an award.
json AwardJson(const Config& cfg, const Award& award);

// The HVUserCoin record of an account's coin after an operation.
json UserCoinJson(Call& call, const Account& account, const std::string& sysCode);

// The HVAds record of a game rule with the plays used today and the countdown left in seconds.
json AdsJson(const GameRule& rule, int64_t currentLevel, int64_t countdownLeft);

// Plays of a game code counted for a user on a day.
int64_t PlaysOn(Connection& conn, int64_t user, const std::string& gameCode, int64_t day);

// Counts one more play (and, when watched, advertisements) for a user's game code today.
void AddPlay(Connection& conn, int64_t user, const std::string& gameCode, int64_t day, int plays, int ads);

// A balance as display text ("$1.25", "Rp15.000", "1200").
std::string DisplayAmount(const Config& cfg, const std::string& sysCode, const std::string& country,
                          int64_t micros);

}  // namespace sandbox
