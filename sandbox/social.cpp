/*
 * Derives social earnings from stored rows instead of keeping counters: friends come from
 * accounts.invited_by, their progress from game_state and their advertisement views from plays.
 * SyncEarnings ties the helpers together in one write transaction, where ClaimCredit must succeed
 * before Book runs, so repeated calls do not pay the same credit twice. Configured dollar amounts
 * pass through CashMicros before they are booked.
 */
#include "sandbox/social.h"

#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/withdrawals.h"

namespace sandbox {

// Periods are counted from the account's first day, not from a calendar week. With 7-day periods
// and a first day of 100, day 115 gives periods = 2, start = 114 and remainDays = 6, today
// included. Day 99 gives start = 93 and remainDays = 1. dailyTaskDays must not be 0.
Period DailyTaskPeriod(const Config& cfg, const Account& account, int64_t today) {
    int64_t first = DayOf(account.ctime);
    int64_t days = cfg.dailyTaskDays;
    int64_t since = today - first;
    // Floored, so a clock moved back before the first day still lands in the period that holds it.
    int64_t periods = since >= 0 ? since / days : -((-since + days - 1) / days);
    int64_t start = first + periods * days;
    return {start, start + days - today};
}

std::vector<int64_t> Friends(Connection& conn, int64_t user) {
    Query q(conn, "SELECT id FROM accounts WHERE invited_by = ? ORDER BY id");
    q.Bind(user);
    std::vector<int64_t> out;
    while (q.Next()) out.push_back(q.Int(0));
    return out;
}

int64_t LifetimePlays(Connection& conn, int64_t user, const std::string& gameCode) {
    Query q(conn, "SELECT lifetime FROM game_state WHERE user_id = ? AND game_code = ?");
    q.Bind(user).Bind(gameCode);
    return q.Next() ? q.Int(0) : 0;
}

int64_t AdsOn(Connection& conn, int64_t user, int64_t day) {
    Query q(conn, "SELECT IFNULL(SUM(ads), 0) FROM plays WHERE user_id = ? AND day = ?");
    q.Bind(user).Bind(day);
    q.Next();
    return q.Int(0);
}

int64_t CompletedFriends(Call& call, int64_t user) {
    int64_t done = 0;
    for (int64_t f : Friends(*call.db, user)) {
        bool complete = true;
        // A friend counts only with every target met; an empty inviteGames list makes each friend
        // complete.
        for (const Task& g : call.cfg.inviteGames)
            complete = complete && LifetimePlays(*call.db, f, g.gameCode) >= g.levels;
        done += complete ? 1 : 0;
    }
    return done;
}

int64_t TaskProgress(Call& call, const Account& account, const std::string& gameCode) {
    int64_t today = DayOf(call.now);
    if (gameCode == "login") {
        Query q(*call.db, "SELECT COUNT(*) FROM sessions WHERE user_id = ? AND created >= ?");
        q.Bind(account.id).Bind(DayStartMs(today));
        q.Next();
        // Several sessions today still give 1.
        return q.Int(0) > 0 ? 1 : 0;
    }
    if (gameCode == kInvitation) {
        Query q(*call.db, "SELECT COUNT(*) FROM accounts WHERE invited_by = ? AND ctime >= ?");
        q.Bind(account.id).Bind(DayStartMs(today));
        q.Next();
        return q.Int(0);
    }
    return PlaysOn(*call.db, account.id, gameCode, today);
}

int64_t DailyTaskTotal(Call& call, const Account& account) {
    Query q(*call.db, "SELECT IFNULL(SUM(amount), 0) FROM task_claims WHERE user_id = ? AND period = ?");
    q.Bind(account.id).Bind(DailyTaskPeriod(call.cfg, account, DayOf(call.now)).start);
    q.Next();
    return q.Int(0);
}

int64_t CashMicros(const Config& cfg, const Account& account, double dollars) {
    return ToMicros(dollars * cfg.CountryOf(account.country).cashRate);
}

bool ClaimCredit(Connection& conn, int64_t user, const std::string& kind, int64_t key) {
    Query q(conn, "INSERT OR IGNORE INTO credits (user_id, kind, key) VALUES (?, ?, ?)");
    // An ignored duplicate changes no row, so Run() returns 0 and the caller must not book.
    return q.Bind(user).Bind(kind).Bind(key).Run() > 0;
}

void SyncEarnings(Call& call, const Account& account) {
    const Config& cfg = call.cfg;
    int64_t yesterday = DayOf(call.now) - 1;
    WriteTx tx(call.db);
    // One invite award per completed group of friends.
    int64_t groups = CompletedFriends(call, account.id) / cfg.inviteTarget;
    // With a target of 3 and 7 completed friends, groups is 2 and keys 0 and 1 are tried; the
    // seventh friend waits for two more.
    for (int64_t g = 0; g < groups; ++g) {
        if (ClaimCredit(*call.db, account.id, kInvitation, g))
            Book(*call.db, account.id, kInvitation, CashMicros(cfg, account, cfg.inviteAward.amount),
                 "invite group " + std::to_string(g + 1), call.now);
    }
    // Yesterday's friends' advertisements fill the pool once.
    if (ClaimCredit(*call.db, account.id, kInvitationAd, yesterday)) {
        // The day's credit is used up even when the sum is 0.
        int64_t ads = 0;
        for (int64_t f : Friends(*call.db, account.id)) ads += AdsOn(*call.db, f, yesterday);
        Book(*call.db, account.id, kInvitationAd,
             CashMicros(cfg, account, cfg.adValue * static_cast<double>(ads)),
             "friends' ads of " + DateOfDay(yesterday), call.now);
    }
    BookReachedTiers(call, account);
    tx.Commit();
}

int64_t EnvelopeMicros(const Config& cfg, const Account& account, int64_t nowMs) {
    // With noviceDays = 3, an account created on day 100 qualifies on days 100 to 102.
    if (DayOf(nowMs) - DayOf(account.ctime) >= cfg.noviceDays) return 0;
    return CashMicros(cfg, account, cfg.noviceCash);
}

}  // namespace sandbox
