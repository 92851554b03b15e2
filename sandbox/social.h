// What the social features earn: invite groups, the friends' advertisement pool, the new-user envelope
// and the daily task total. Earnings are booked lazily, each exactly once (the credits table keys them).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sandbox/rewards.h"

namespace sandbox {

// Business codes of the social cash-outs.
inline const char* kInvitation = "invitation";
inline const char* kDailyTask = "daily_task";
inline const char* kNewUserEnvelope = "new_user_envelope";
inline const char* kInvitationAd = "invitation_ad";

// The daily task period a day falls in: [start, start + days).
struct Period {
    int64_t start = 0;
    int64_t remainDays = 0;
};
Period DailyTaskPeriod(const Config& cfg, const Account& account, int64_t today);

// Ids of the friends a user invited, oldest first.
std::vector<int64_t> Friends(Connection& conn, int64_t user);

// Plays of a game code ever paid to a user.
int64_t LifetimePlays(Connection& conn, int64_t user, const std::string& gameCode);

// Advertisements a user watched on a day.
int64_t AdsOn(Connection& conn, int64_t user, int64_t day);

// Friends who reached every invite game target.
int64_t CompletedFriends(Call& call, int64_t user);

// Progress of a daily task today.
int64_t TaskProgress(Call& call, const Account& account, const std::string& gameCode);

// Sum of the daily task claims in the current period, in micros.
int64_t DailyTaskTotal(Call& call, const Account& account);

// Micros of a cash amount given in US dollars, in the account's currency.
int64_t CashMicros(const Config& cfg, const Account& account, double dollars);

// True when a once-only credit (kind, key) is new; records it. Call inside a write transaction.
bool ClaimCredit(Connection& conn, int64_t user, const std::string& kind, int64_t key);

// Creates a friend account invited by `inviter`: lifetime plays per game code, and `ads` advertisements
// watched on `adsDay`, joined at `joined` (ms). Call inside a write transaction. Returns the friend's
// id (0 when no free identifier was found).
int64_t AddInvitedFriend(Call& call, const Account& inviter, const std::map<std::string, int64_t>& plays,
                         int64_t ads, int64_t adsDay, int64_t joined);

// Gives the first account of a fresh database the configured sample friends. Call inside the write
// transaction that created the account.
void AddSampleFriends(Call& call, const Account& account);

// The testers' control POST .../api/assist/add_friends (behind the tester gate).
Reply AddFriends(Call& call);

// Books every earning that is due (invite groups, yesterday's friends pool, reached daily task tiers). Opens
// its own transaction.
void SyncEarnings(Call& call, const Account& account);

// The new-user envelope's amount in micros; 0 when the account is not new enough.
int64_t EnvelopeMicros(const Config& cfg, const Account& account, int64_t nowMs);

}  // namespace sandbox
