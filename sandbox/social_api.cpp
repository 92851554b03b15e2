// Social endpoints: invite task, friends prize and its rank, daily task, new-user envelope, rate prompt.
#include <algorithm>

#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/social.h"
#include "sandbox/withdrawals.h"

namespace sandbox {

namespace {

// Needs call.user to name a stored account, since the result is dereferenced directly.
Account Me(Call& call) {
    return *LoadAccount(*call.db, call.user);
}

// Lets handlers read display fields without a null check: an unconfigured code yields a
// default-built Business. It is static so that the returned reference stays valid after the call.
const Business& BusinessOf(const Config& cfg, const char* code) {
    static const Business none;
    const Business* b = cfg.FindBusiness(code);
    return b ? *b : none;
}

// Counts withdrawals from fromDay onwards. Callers pass INT64_MIN to cover the account's whole
// life, or today's day number to ask about today alone.
int64_t Withdrawals(Call& call, const char* business, int64_t fromDay) {
    Query q(*call.db, "SELECT COUNT(*) FROM withdrawals WHERE user_id = ? AND business = ? AND day >= ?");
    q.Bind(call.user).Bind(business).Bind(fromDay);
    q.Next();
    return q.Int(0);
}

// One page of friends, oldest first.
std::vector<int64_t> FriendPage(Call& call, int64_t page, int64_t size) {
    std::vector<int64_t> all = Friends(*call.db, call.user);
    std::vector<int64_t> out;
    // Pages start at 1: page 2 of size 10 covers indexes 10 to 19. A page past the end gives an
    // empty list, not an error.
    for (int64_t i = (page - 1) * size; i < static_cast<int64_t>(all.size()) && i < page * size; ++i)
        out.push_back(all[static_cast<size_t>(i)]);
    return out;
}

Reply Invitation(Call& call) {
    Fields f(call.in);
    int64_t page = f.Int("pageNo", 1, 1, 1000000);
    int64_t size = f.Int("pageSize", 10, 1, 100);
    if (!f.Ok()) return f.Refusal();
    const Config& cfg = call.cfg;
    Account account = Me(call);
    // Books the awards that are due before anything is reported, so a group completed since the
    // last visit is already in the balance when the client shows it as available.
    SyncEarnings(call, account);
    int64_t completed = CompletedFriends(call, call.user);
    int64_t taked = Withdrawals(call, kInvitation, INT64_MIN);
    // Each withdrawal of this business counts as one group taken. With a target of 3, 7 completed
    // friends and 1 withdrawal, groups is 2 and canTakeNum is 1. The reply holds canTakeNum at 0
    // when withdrawals outnumber groups.
    int64_t groups = completed / cfg.inviteTarget;
    const Business& b = BusinessOf(cfg, kInvitation);
    const CoinType* coin = cfg.Coin(cfg.inviteAward.sysCode);
    json friends = json::array();
    // Paging limits only the friends listed here; inviteCompleted and canTakeNum are worked out
    // over all friends.
    for (int64_t id : FriendPage(call, page, size)) {
        json games = json::array();
        for (const Task& g : cfg.inviteGames)
            games.push_back({{"gameCode", g.gameCode},
                             {"title", g.title},
                             {"levels", g.levels},
                             {"currentLevel", LifetimePlays(*call.db, id, g.gameCode)},
                             {"amount", 0.0},
                             {"taked", 0}});
        friends.push_back({{"userId", std::to_string(id)}, {"games", games}});
    }
    json award = {{"id", "invitation"},
                  {"sysCode", cfg.inviteAward.sysCode},
                  {"sysName", coin ? coin->configName : ""},
                  {"sysIcon", b.withdrawTypeIcon},
                  {"coinCode", cfg.inviteAward.coinCode},
                  {"coinRuleName",
                   cfg.inviteAward.coinRuleName.empty() ? b.withdrawType : cfg.inviteAward.coinRuleName},
                  {"amount", FromMicros(CashMicros(cfg, account, cfg.inviteAward.amount))},
                  {"doubles", 0}};
    return Reply::Ok({{"inviteTarget", cfg.inviteTarget},
                      {"inviteCompleted", completed},
                      {"canTakeNum", groups > taked ? groups - taked : 0},
                      {"taked", taked},
                      {"award", award},
                      {"friendInviteds", friends}});
}

// Mixes two days on purpose: the views listed per friend are yesterday's, the ones SyncEarnings
// pays for, while the caller's own plays, the withdraw flag and the countdown belong to today.
Reply FriendsPrize(Call& call) {
    Fields f(call.in);
    int64_t page = f.Int("pageNum", 1, 1, 1000000);
    int64_t size = f.Int("pageSize", 10, 1, 100);
    if (!f.Ok()) return f.Refusal();
    const Config& cfg = call.cfg;
    Account account = Me(call);
    SyncEarnings(call, account);
    int64_t today = DayOf(call.now);
    // Collected for all friends before paging, because invitedUserNum reports the full number and
    // not the size of the page.
    std::vector<std::pair<std::string, int64_t>> friends;
    for (int64_t id : Friends(*call.db, call.user))
        friends.emplace_back(std::to_string(id), AdsOn(*call.db, id, today - 1));
    json ads = json::array();
    for (int64_t i = (page - 1) * size; i < static_cast<int64_t>(friends.size()) && i < page * size; ++i) {
        const auto& [userId, num] = friends[static_cast<size_t>(i)];
        // The friend's share uses the same adValue and conversion as the pool booking in
        // SyncEarnings, but is converted per friend.
        ads.push_back(
            {{"amount", FromMicros(CashMicros(cfg, account, cfg.adValue * static_cast<double>(num)))},
             {"num", num},
             {"userId", userId}});
    }
    const Task& play = cfg.friendsPlayTask;
    const Business& b = BusinessOf(cfg, kInvitationAd);
    // The amount is the stored balance, so it need not equal the sum of the listed shares: earlier
    // days may still be in it. timeLeft is in whole seconds, rounded up, so 1 ms before the day
    // ends gives (1 + 999) / 1000 = 1 and not 0.
    return Reply::Ok({{"amount", FromMicros(ReadBalance(*call.db, call.user, kInvitationAd).amount)},
                      {"games", json::array({{{"gameCode", play.gameCode},
                                              {"level", PlaysOn(*call.db, call.user, play.gameCode, today)},
                                              {"maxLevel", play.levels},
                                              {"title", play.title}}})},
                      {"invitedAds", ads},
                      {"invitedUserNum", friends.size()},
                      {"minWithdrawAmount", FromMicros(CashMicros(cfg, account, cfg.friendsMinWithdraw))},
                      {"timeLeft", (DayStartMs(today + 1) - call.now + 999) / 1000},
                      {"withdraw", Withdrawals(call, kInvitationAd, today) > 0},
                      {"withdrawType", b.withdrawType},
                      {"withdrawTypeIcon", b.withdrawTypeIcon}});
}

// Players ranked by the advertisements their friends watched yesterday, with the configured sample
// players among them.
Reply Rank(Call& call) {
    Fields f(call.in);
    int64_t page = f.Int("pageNum", 1, 1, 1000000);
    int64_t size = f.Int("pageSize", 50, 1, 100);
    if (!f.Ok()) return f.Refusal();
    // Views are summed per inviter, not per viewer. Inviters whose friends watched nothing are
    // dropped, and the order by id gives ties a fixed starting order for the sort below.
    Query q(*call.db,
            "SELECT a.invited_by, SUM(p.ads) AS n FROM plays p JOIN accounts a ON a.id = p.user_id "
            "WHERE p.day = ? AND a.invited_by IS NOT NULL GROUP BY a.invited_by HAVING n > 0 ORDER BY "
            "a.invited_by");
    q.Bind(DayOf(call.now) - 1);
    std::vector<SamplePlayer> board;
    while (q.Next()) board.push_back({std::to_string(q.Int(0)), q.Int(1)});
    // Sample players follow the same rule as real ones: without views they stay off the board.
    for (const SamplePlayer& s : call.cfg.samplePlayers)
        if (s.ads > 0) board.push_back(s);
    // The sort must be stable: equal scores keep their insertion order, real players by id and
    // then the samples, so entries do not swap places between page requests while the data is
    // unchanged.
    std::stable_sort(board.begin(), board.end(),
                     [](const SamplePlayer& a, const SamplePlayer& b) { return a.ads > b.ads; });
    json list = json::array();
    for (int64_t i = (page - 1) * size; i < static_cast<int64_t>(board.size()) && i < page * size; ++i)
        list.push_back(
            {{"userId", board[static_cast<size_t>(i)].userId}, {"num", board[static_cast<size_t>(i)].ads}});
    return Reply::Ok(std::move(list));
}

// Joins a configured task with the account's state. The claim is looked up by today's day number,
// so taked falls back to 0 on the next day without any reset, while currentLevel is worked out
// afresh on each call.
json TaskJson(Call& call, const Account& account, const Task& t) {
    Query taken(*call.db, "SELECT 1 FROM task_claims WHERE user_id = ? AND game_code = ? AND day = ?");
    taken.Bind(account.id).Bind(t.gameCode).Bind(DayOf(call.now));
    return {{"gameCode", t.gameCode},
            {"title", t.TitleFor(account.country)},
            {"levels", t.levels},
            {"currentLevel", TaskProgress(call, account, t.gameCode)},
            {"amount", FromMicros(CashMicros(call.cfg, account, t.amount))},
            {"taked", taken.Next() ? 1 : 0}};
}

Reply DailyTaskStart(Call& call) {
    const Config& cfg = call.cfg;
    Account account = Me(call);
    // Comes before the totals and tiers are read, so they include a tier reached but not yet
    // booked.
    SyncEarnings(call, account);
    json tasks = json::array();
    for (const Task& t : cfg.dailyTasks) tasks.push_back(TaskJson(call, account, t));
    const Business& b = BusinessOf(cfg, kDailyTask);
    // TierList is skipped for a business without tiers, which also covers the default Business
    // returned when the daily task is not configured.
    return Reply::Ok({{"days", cfg.dailyTaskDays},
                      {"remainDays", DailyTaskPeriod(cfg, account, DayOf(call.now)).remainDays},
                      {"totalScore", FromMicros(DailyTaskTotal(call, account))},
                      {"withdrawType", b.withdrawType},
                      {"withdrawTypeIcon", b.withdrawTypeIcon},
                      {"tasks", tasks},
                      {"withdrawAmounts", b.tiers.empty() ? json::array() : TierList(call, account, b)}});
}

// Claims a finished task once a day; its amount joins the period's total, and each tier the total reaches
// is booked into the daily task balance.
Reply DailyTaskFinish(Call& call) {
    Fields f(call.in);
    std::string gameCode = f.Text("gameCode", 64);
    if (!f.Ok()) return f.Refusal();
    const Config& cfg = call.cfg;
    // Points into the configuration and copies nothing; if two tasks share a game code, the later
    // one is used.
    const Task* task = nullptr;
    for (const Task& t : cfg.dailyTasks)
        if (t.gameCode == gameCode) task = &t;
    if (!task) return Reply::Refuse(code::kInvalid, "no daily task for " + gameCode);
    Account account = Me(call);
    int64_t today = DayOf(call.now);
    // Opened before the progress check, so the check, the claim and the tier booking share one
    // transaction. The refusals below return without reaching Commit.
    WriteTx tx(call.db);
    if (TaskProgress(call, account, gameCode) < task->levels)
        return Reply::Refuse(code::kTaskNotDone, "task not finished");
    // Converted once and stored with the claim, so a later change of the task's amount or the cash
    // rate leaves the totals of earlier claims as they were.
    int64_t micros = CashMicros(cfg, account, task->amount);
    Query claim(
        *call.db,
        "INSERT OR IGNORE INTO task_claims (user_id, game_code, day, amount, period) VALUES (?, ?, ?, ?, ?)");
    // The insert itself is the once-a-day guard: a repeated claim is ignored and Run() returns 0.
    // The stored period start is the key DailyTaskTotal sums by, so both must get it from
    // DailyTaskPeriod.
    if (claim.Bind(call.user)
            .Bind(gameCode)
            .Bind(today)
            .Bind(micros)
            .Bind(DailyTaskPeriod(cfg, account, today).start)
            .Run() == 0)
        return Reply::Refuse(code::kTaskTaken, "task already claimed today");
    // Has to follow the insert, since the new claim may be what lifts the total to the next tier.
    BookReachedTiers(call, account);
    tx.Commit();
    return Reply::Ok({{"gameCode", gameCode},
                      {"amount", FromMicros(micros)},
                      {"totalScore", FromMicros(DailyTaskTotal(call, account))}});
}

// The new-user envelope: booked once for a new account, offered until it is withdrawn.
Reply NewUserEnvelope(Call& call) {
    const Config& cfg = call.cfg;
    Account account = Me(call);
    const Business& b = BusinessOf(cfg, kNewUserEnvelope);
    // One withdrawal at any time ends the offer for good, so this is settled before anything is
    // booked.
    if (Withdrawals(call, kNewUserEnvelope, INT64_MIN) > 0)
        return Reply::Refuse(code::kEnvelopeGone, "the envelope was already withdrawn");
    int64_t micros = EnvelopeMicros(cfg, account, call.now);
    {
        WriteTx tx(call.db);
        // The amount is tested first, so an account that gets 0 does not use up its credit. The
        // constant key 0 allows one envelope per account, however often the page is opened.
        if (micros > 0 && ClaimCredit(*call.db, call.user, kNewUserEnvelope, 0))
            Book(*call.db, call.user, kNewUserEnvelope, micros, "new user envelope", call.now);
        tx.Commit();
    }
    // The balance decides, not the account's age: an envelope booked in time is still offered
    // after noviceDays have passed, although micros is 0 by then.
    int64_t balance = ReadBalance(*call.db, call.user, kNewUserEnvelope).amount;
    if (balance <= 0) return Reply::Refuse(code::kEnvelopeGone, "no envelope for this account");
    return Reply::Ok({{"cash", FromMicros(balance)},
                      {"currency", cfg.CountryOf(account.country).currency},
                      {"withdrawType", b.withdrawType},
                      {"withdrawTypeIcon", b.withdrawTypeIcon},
                      {"video", cfg.noviceVideo}});
}

// The prompt's texts in the account country's language where the configuration has them ("titles"
// and "contents" by country code); the client shows what it gets.
Reply RateConfig(Call& call) {
    // Parsed anew for each call, so the changes below touch only this reply. rateJson must hold
    // valid JSON, as json::parse throws otherwise.
    json rate = json::parse(call.cfg.rateJson);
    const Account account = Me(call);
    for (const auto& [field, byCountry] : {std::pair{"title", "titles"}, std::pair{"content", "contents"}}) {
        auto it = rate.find(byCountry);
        if (it == rate.end()) continue;
        // Without a text for the account's country, the plain title or content from the
        // configuration stays in place.
        if (it->is_object() && it->contains(account.country) && (*it)[account.country].is_string())
            rate[field] = (*it)[account.country];
        // Removed whether or not a text matched, so the client receives one text and not the whole
        // table of countries.
        rate.erase(byCountry);
    }
    rate["prdId"] = account.prdId;
    return Reply::Ok(std::move(rate));
}

}  // namespace

// Makes the handlers above reachable. Finishing a task and opening the envelope ask for
// Access::kPaying and the friend maker for Access::kTester; the others need Access::kUser. Only
// the rate prompt sits under the kCommon prefix.
void AddSocialRoutes(std::vector<Route>& routes) {
    std::string g = kGame, c = kCommon;
    routes.push_back({"POST", g + "/api/invitation", Access::kUser, Invitation});
    routes.push_back({"GET", g + "/api/invitation_ad", Access::kUser, FriendsPrize});
    routes.push_back({"GET", g + "/api/invitation_ad/rank", Access::kUser, Rank});
    routes.push_back({"POST", g + "/api/game/daily_task/start", Access::kUser, DailyTaskStart});
    routes.push_back({"POST", g + "/api/game/daily_task/finished", Access::kPaying, DailyTaskFinish});
    routes.push_back({"POST", g + "/api/new_user_envelope", Access::kPaying, NewUserEnvelope});
    routes.push_back({"POST", c + "/api/score/getByPrdId", Access::kUser, RateConfig});
    routes.push_back({"POST", g + "/api/assist/add_friends", Access::kTester, AddFriends});
}

}  // namespace sandbox
