// Cash-out endpoints: withdraw list and apply, payout accounts, e-wallet binding, the credit card and
// withdrawal records.
#include <algorithm>
#include <regex>

#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/social.h"
#include "sandbox/withdrawals.h"

namespace sandbox {

namespace {

Account Me(Call& call) {
    return *LoadAccount(*call.db, call.user);
}

Reply WithdrawList(Call& call) {
    Account account = Me(call);
    // Books due earnings first, so the tiers listed below reflect them.
    SyncEarnings(call, account);
    json list = json::array();
    for (const char* business : {kInvitation, kDailyTask, kNewUserEnvelope, kInvitationAd}) {
        const Business* b = call.cfg.FindBusiness(business);
        // A business absent from the configuration is left out of the list and not sent with empty
        // amounts.
        if (b) list.push_back({{"businessCode", business}, {"amounts", TierList(call, account, *b)}});
    }
    return Reply::Ok(std::move(list));
}

// Checks the shape of the request before it touches the account. The order carries the client's
// amount and tier id on to ApplyWithdrawal, which receives them together with the loaded account.
Reply Apply(Call& call) {
    Fields f(call.in);
    WithdrawOrder order;
    order.amount = f.Number("amount", 0, 1e12);
    order.business = f.Text("businessCode", 64);
    // The default -1 lies outside the accepted range 0 to 1000000, so a missing id can be told
    // from tier 0.
    order.tierId = static_cast<int>(f.Int("id", -1, 0, 1000000));
    order.withdrawType = f.Text("withdrawType", 32);
    if (!f.Ok()) return f.Refusal();
    if (order.tierId < 0) return Reply::Refuse(code::kInvalid, "id is missing");
    const auto& channels = call.cfg.withdrawChannels;
    if (std::find(channels.begin(), channels.end(), order.withdrawType) == channels.end())
        return Reply::Refuse(code::kInvalid, "unknown withdrawType " + order.withdrawType);
    Account account = Me(call);
    // An earning that fell due since the last visit can then be withdrawn in this same request.
    // SyncEarnings has closed its own transaction by the time ApplyWithdrawal starts.
    SyncEarnings(call, account);
    return ApplyWithdrawal(call, account, order);
}

Reply PayoutAccounts(Call& call) {
    // Accounts come in the order they were bound. The payee fields are nested under exts, the same
    // shape Bind accepts.
    Query q(*call.db,
            "SELECT withdraw_type, payee_account, payee_name FROM withdraw_accounts WHERE user_id = ? ORDER "
            "BY id");
    q.Bind(call.user);
    json list = json::array();
    while (q.Next())
        list.push_back(
            {{"withdrawType", q.Text(0)}, {"exts", {{"payeeName", q.Text(2)}, {"payeeAccount", q.Text(1)}}}});
    return Reply::Ok(std::move(list));
}

// Binds an OVO or DANA account; at most bindLimit accounts per user (code 101 beyond).
Reply Bind(Call& call) {
    // Static, so each expression is compiled once. Both number forms take 9 to 14 digits: 08 with
    // 7 to 12 more, or 8 with 8 to 13 more. A name is 3 to 45 unaccented letters or spaces.
    static const std::regex accountPattern("^(08[0-9]{7,12}|8[0-9]{8,13})$");
    static const std::regex namePattern("^[A-Za-z ]{3,45}$");
    Fields f(call.in);
    std::string type = f.Text("withdrawType", 16);
    if (!f.Ok()) return f.Refusal();
    auto exts = call.in.find("exts");
    if (exts == call.in.end() || !exts->is_object())
        return Reply::Refuse(code::kInvalid, "exts must be an object");
    // The nested object gets its own Fields with its own error state, so e.Ok() is needed besides
    // f.Ok().
    Fields e(*exts);
    std::string account = e.Text("payeeAccount", 32);
    std::string name = e.Text("payeeName", 64);
    if (!e.Ok()) return e.Refusal();
    if (type != "OVO" && type != "DANA")
        return Reply::Refuse(code::kInvalid, "withdrawType must be OVO or DANA");
    if (!std::regex_match(account, accountPattern))
        return Reply::Refuse(code::kInvalid, "invalid account number");
    if (!std::regex_match(name, namePattern)) return Reply::Refuse(code::kInvalid, "invalid payee name");
    // Both limits are counted in the transaction that adds the row, so the counts still hold when
    // the insert runs.
    WriteTx tx(call.db);
    // Counts the other users who hold this payout account. The caller is excluded, so binding
    // one's own account again is not blocked by oneself. With usersPerPayee = 1, a single other
    // holder is enough to refuse.
    Query owners(*call.db,
                 "SELECT COUNT(DISTINCT user_id) FROM withdraw_accounts WHERE withdraw_type = ? AND "
                 "payee_account = ? AND user_id != ?");
    owners.Bind(type).Bind(account).Bind(call.user).Next();
    if (owners.Int(0) >= call.cfg.usersPerPayee)
        return Reply::Refuse(code::kBindLimit, "this payout account is bound to another account");
    Query same(*call.db,
               "UPDATE withdraw_accounts SET payee_name = ? WHERE user_id = ? AND withdraw_type = ? AND "
               "payee_account = ?");
    // The update is tried first: binding a known account again only changes the payee name and is
    // not held against bindLimit. Zero changed rows mean the account is new to this user.
    if (same.Bind(name).Bind(call.user).Bind(type).Bind(account).Run() == 0) {
        Query count(*call.db, "SELECT COUNT(*) FROM withdraw_accounts WHERE user_id = ?");
        count.Bind(call.user);
        count.Next();
        // With bindLimit = 3, a user with three rows is refused a fourth.
        if (count.Int(0) >= call.cfg.bindLimit)
            return Reply::Refuse(code::kBindLimit, "number of accounts bound has exceeded the limit");
        Query add(*call.db,
                  "INSERT INTO withdraw_accounts (user_id, withdraw_type, payee_account, payee_name) VALUES "
                  "(?, ?, ?, ?)");
        add.Bind(call.user).Bind(type).Bind(account).Bind(name).Run();
    }
    tx.Commit();
    return Reply::Ok(json::object());
}

// Sums card withdrawals across all businesses; a user without any gets 0 through IFNULL.
int64_t CardTotal(Call& call) {
    Query q(
        *call.db,
        "SELECT IFNULL(SUM(amount), 0) FROM withdrawals WHERE user_id = ? AND withdraw_type = 'CreditCard'");
    q.Bind(call.user);
    q.Next();
    return q.Int(0);
}

Reply CardInfo(Call& call) {
    Query q(*call.db, "SELECT card_number, cvc, expiry, card_id FROM cards WHERE user_id = ?");
    q.Bind(call.user);
    if (!q.Next()) return Reply::Refuse(code::kNoCard, "no credit card yet");
    Account account = Me(call);
    // The amount is all that was ever withdrawn to the card, worked out from the withdrawals and
    // not read from the cards row.
    return Reply::Ok({{"amount", MoneyText(call.cfg, account, CardTotal(call))},
                      {"cardNumber", q.Text(0)},
                      {"cvc", q.Text(1)},
                      {"expiry", q.Text(2)},
                      {"ppCardId", q.Text(3)}});
}

Reply CardBill(Call& call) {
    Fields f(call.in);
    int64_t page = f.Int("curPage", 1, 1, 1000000);
    int64_t size = f.Int("pageSize", 20, 1, 100);
    if (!f.Ok()) return f.Refusal();
    Account account = Me(call);
    // Paged in the database: page 3 of size 20 skips 40 rows. Ordering by id keeps the newest
    // first even when two withdrawals share a ctime.
    Query q(*call.db,
            "SELECT ctime, amount FROM withdrawals WHERE user_id = ? AND withdraw_type = 'CreditCard' "
            "ORDER BY id DESC LIMIT ? OFFSET ?");
    q.Bind(call.user).Bind(size).Bind((page - 1) * size);
    json bills = json::array();
    while (q.Next())
        bills.push_back(
            {{"date", DateOfDay(DayOf(q.Int(0)))}, {"amount", MoneyText(call.cfg, account, q.Int(1))}});
    return Reply::Ok({{"billList", bills}});
}

// The withdrawals of one business (or coin), newest first.
Reply WithdrawRecord(Call& call) {
    Fields f(call.in);
    std::string business = f.Text("sysCode", 64);
    if (!f.Ok()) return f.Refusal();
    // The client's sysCode is matched against business codes here, whereas PointsPage looks it up
    // as a coin first.
    if (!call.cfg.FindBusiness(business)) return Reply::Refuse(code::kInvalid, "unknown sysCode " + business);
    Account account = Me(call);
    Query q(*call.db,
            "SELECT amount, ctime, withdraw_type FROM withdrawals WHERE user_id = ? AND business = ? ORDER "
            "BY id DESC LIMIT 200");
    q.Bind(call.user).Bind(business);
    json beans = json::array();
    // Adds up the rows read below, so amountTotal covers the listed withdrawals, at most the
    // newest 200.
    int64_t total = 0;
    while (q.Next()) {
        // The status is worked out on each request from the withdrawal's time and the current
        // time. Only status 2 shows a transferTime, which is ctime plus the payout delay: a delay
        // of 60 seconds adds 60000 ms. The factor 1000LL keeps that product in 64 bits.
        int status = TransferStatus(call.cfg, q.Int(1), call.now);
        total += q.Int(0);
        beans.push_back({{"amount", MoneyText(call.cfg, account, q.Int(0))},
                         {"autoCheckStatus", 1},
                         {"ctime", DateTimeText(q.Int(1))},
                         {"manualCheckStatus", 1},
                         {"remark", ""},
                         {"rewardType", 0},
                         {"transferRemark", ""},
                         {"transferStatus", status},
                         {"transferTime",
                          status == 2 ? DateTimeText(q.Int(1) + call.cfg.payoutDelaySeconds * 1000LL) : ""},
                         {"withdrawType", q.Text(2)}});
    }
    const Country& c = call.cfg.CountryOf(account.country);
    return Reply::Ok({{"amountTotal", MoneyText(call.cfg, account, total)},
                      {"beanList", beans},
                      {"currency", c.currency},
                      {"symbol", c.symbol}});
}

// The points-withdraw page of a coin: its balance, rate and withdrawable amounts.
Reply PointsPage(Call& call) {
    Fields f(call.in);
    std::string sysCode = f.Text("sysCode", 64);
    if (!f.Ok()) return f.Refusal();
    // The coin is required but a business of the same code is optional; without one the page still
    // shows balance and rate, with an empty pointsWithdrawList.
    const CoinType* coin = call.cfg.Coin(sysCode);
    if (!coin) return Reply::Refuse(code::kInvalid, "unknown sysCode " + sysCode);
    Account account = Me(call);
    json tiers = json::array();
    if (const Business* b = call.cfg.FindBusiness(sysCode)) {
        // Each tier is cut down to its id and amount; the other fields TierList may give are not
        // passed on.
        for (const json& t : TierList(call, account, *b))
            tiers.push_back({{"id", t["id"]}, {"amount", t["amount"]}});
    }
    // Tiers are offered in the general list alone; the three channel-specific lists are always
    // sent as empty arrays, so the client finds every key.
    return Reply::Ok({{"userPoints", FromMicros(ReadBalance(*call.db, call.user, sysCode).amount)},
                      {"exchangeRate", coin->convertCoin},
                      {"amazonPointsWithdrawList", json::array()},
                      {"cashAppPointsWithdrawList", json::array()},
                      {"pointsWithdrawList", tiers},
                      {"paypalPointsWithdrawList", json::array()}});
}

}  // namespace

// Only applying for a withdrawal asks for Access::kPaying; the rest, binding included, need
// Access::kUser. The list and apply routes sit under kGame, the account, card and points routes
// under kPay.
void AddWithdrawRoutes(std::vector<Route>& routes) {
    std::string g = kGame, p = kPay;
    routes.push_back({"GET", g + "/api/game/withdraw/list", Access::kUser, WithdrawList});
    routes.push_back({"POST", g + "/api/game/withdraw/apply", Access::kPaying, Apply});
    routes.push_back({"POST", p + "/api/withdraw_account", Access::kUser, PayoutAccounts});
    routes.push_back({"POST", p + "/api/withdraw_account/bind", Access::kUser, Bind});
    routes.push_back({"POST", p + "/api/withdraw_account/creditCardInfo", Access::kUser, CardInfo});
    routes.push_back({"GET", p + "/api/withdraw_account/creditCardBill", Access::kUser, CardBill});
    routes.push_back({"POST", p + "/api/pointsWithdraw/withdrawRecord", Access::kUser, WithdrawRecord});
    routes.push_back({"POST", p + "/api/pointsWithdraw/page", Access::kUser, PointsPage});
}

}  // namespace sandbox
