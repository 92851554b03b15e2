/*
 * Keeps each user's place in the sign-in run and lists its awards. The signin table stores how
 * many days were claimed, while slots count from 0.
 */
#include "sandbox/signin.h"

namespace sandbox {

SignInDay SignInToday(Connection& conn, int64_t user, int64_t today) {
    Query q(conn, "SELECT claimed, last_day FROM signin WHERE user_id = ?");
    q.Bind(user);
    if (!q.Next()) return {};
    int claimed = static_cast<int>(q.Int(0));
    // A clock set back before the last claim must not open that day again.
    if (q.Int(1) >= today) return {claimed - 1, 1};
    // After 3 claims in a longer run, the same day gives slot 2 as checked and the next day slot 3
    // as open. After kSignInDays claims the run starts again at 0.
    return {claimed >= kSignInDays ? 0 : claimed, 0};
}

void SaveSignIn(Connection& conn, int64_t user, int64_t today, int claimedSlot) {
    Query q(conn,
            "INSERT INTO signin (user_id, claimed, last_day) VALUES (?, ?, ?) "
            "ON CONFLICT (user_id) DO UPDATE SET claimed = excluded.claimed, last_day = excluded.last_day");
    q.Bind(user).Bind(claimedSlot + 1).Bind(today).Run();
}

json SignInConfigJson(const Config& cfg, const Account& account, const SignInDay& day) {
    json awards = json::array();
    for (const auto& p : cfg.signInAwards) awards.push_back(AwardJson(cfg, Resolve(cfg, p, account.country)));
    return {{"currentDay", day.currentDay}, {"checkedToday", day.checkedToday}, {"awards", awards}};
}

}  // namespace sandbox
