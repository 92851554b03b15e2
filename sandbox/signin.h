// The seven-day sign-in cycle: one claim per day; after the seventh claim the next day starts a new cycle.
#pragma once

#include "sandbox/rewards.h"

namespace sandbox {

constexpr int kSignInDays = 7;

// Where a user stands in the cycle today.
struct SignInDay {
    int currentDay = 0;    // 0-based slot of today
    int checkedToday = 0;  // 1 = today's slot is claimed
};

// Today's position in the cycle.
SignInDay SignInToday(Connection& conn, int64_t user, int64_t today);

// Records today's claim of the slot currentDay (inside a write transaction).
void SaveSignIn(Connection& conn, int64_t user, int64_t today, int claimedSlot);

// The HVSignConfig record: currentDay, checkedToday and the prizes of the seven days.
json SignInConfigJson(const Config& cfg, const Account& account, const SignInDay& day);

}  // namespace sandbox
