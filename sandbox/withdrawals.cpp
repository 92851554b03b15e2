/*
 * Decides which payout tiers an account may withdraw and books a withdrawal against its balance.
 * TierList and ApplyWithdrawal share the helpers for tier amount, minimum, reuse, daily limit and
 * feature condition, so listing and applying judge these by the same code. The rows
 * ApplyWithdrawal inserts are what CountWithdrawals later counts, which is how one payout uses up
 * a tier or a daily chance. BookReachedTiers feeds the other side: it credits the daily task
 * balance that such payouts debit.
 */
#include "sandbox/withdrawals.h"

#include <cstdio>

#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/social.h"

namespace sandbox {

namespace {

// Cash businesses scale the config amount by the country's cashRate: 0.5 at a rate of 15000
// becomes 7500 before ToMicros. Others keep the amount as it stands.
int64_t TierMicros(const Config& cfg, const Account& account, const Business& b, const Tier& t) {
    double rate = b.cash ? cfg.CountryOf(account.country).cashRate : 1.0;
    return ToMicros(t.amount * rate);
}

// The result is at least 1 micro, so even with a minAmount of 0 a tier that offers the whole
// balance stays locked while that balance is 0.
int64_t MinMicros(const Config& cfg, const Account& account, const Business& b) {
    double rate = b.cash ? cfg.CountryOf(account.country).cashRate : 1.0;
    int64_t min = ToMicros(b.minAmount * rate);
    return min > 0 ? min : 1;
}

// INT64_MIN as fromDay takes in every day. A negative tierId switches the tier filter off, which
// is why it is bound twice. COUNT(*) yields a row even when nothing matches, so the result is then
// 0.
int64_t CountWithdrawals(Call& call, const Account& account, const std::string& business, int64_t fromDay,
                         int tierId) {
    Query q(*call.db,
            "SELECT COUNT(*) FROM withdrawals WHERE user_id = ? AND business = ? AND day >= ? AND (? < 0 OR "
            "tier_id = ?)");
    q.Bind(account.id).Bind(business).Bind(fromDay).Bind(tierId).Bind(tierId);
    q.Next();
    return q.Int(0);
}

// Whether the tier's reuse rule has already been spent.
bool TierUsed(Call& call, const Account& account, const Business& b, const Tier& t) {
    int64_t today = DayOf(call.now);
    if (b.reuse == "once") return CountWithdrawals(call, account, b.code, INT64_MIN, t.id) > 0;
    if (b.reuse == "daily") return CountWithdrawals(call, account, b.code, today, t.id) > 0;
    if (b.reuse == "period")
        return CountWithdrawals(call, account, b.code, DailyTaskPeriod(call.cfg, account, today).start,
                                t.id) > 0;
    // Any other reuse value leaves the tier free to be withdrawn again.
    return false;
}

// Feature conditions beyond the balance: the daily task's period total reaches the tier; the friends
// prize's play task is done today.
bool FeatureAllows(Call& call, const Account& account, const Business& b, int64_t micros) {
    if (b.code == kDailyTask) return DailyTaskTotal(call, account) >= micros;
    if (b.code == kInvitationAd) {
        const Task& play = call.cfg.friendsPlayTask;
        return PlaysOn(*call.db, account.id, play.gameCode, DayOf(call.now)) >= play.levels;
    }
    return true;
}

// A dailyLimit of 0 or less means no limit. The count spans all tiers of the business: with a
// limit of 1, one payout today closes the other tiers too.
bool DailyLimitHit(Call& call, const Account& account, const Business& b) {
    return b.dailyLimit > 0 && CountWithdrawals(call, account, b.code, DayOf(call.now), -1) >= b.dailyLimit;
}

// Virtual card details for a first "CreditCard" payout.
void EnsureCard(Call& call, const Account& account) {
    Query has(*call.db, "SELECT 1 FROM cards WHERE user_id = ?");
    has.Bind(account.id);
    if (has.Next()) return;
    // 4 fixed digits and 12 random ones make 16, which the substr calls below group by four.
    std::string number = "4000" + RandomText(12, "0123456789");
    std::string expiry = DateOfDay(DayOf(call.now) + 365LL * call.cfg.cardExpiryYears);
    Query q(*call.db,
            "INSERT INTO cards (user_id, card_number, cvc, expiry, card_id) VALUES (?, ?, ?, ?, ?)");
    q.Bind(account.id)
        .Bind(number.substr(0, 4) + " " + number.substr(4, 4) + " " + number.substr(8, 4) + " " +
              number.substr(12))
        .Bind(RandomText(3, "0123456789"))
        .Bind(expiry)
        .Bind("pp" + RandomText(16, "abcdefghijklmnopqrstuvwxyz0123456789"))
        .Run();
}

// The payout channel must be one the account can receive: a bound e-wallet, a card for dollars, or an
// e-mail address otherwise.
Reply CheckChannel(Call& call, const Account& account, const std::string& type) {
    if (type == "OVO" || type == "DANA") {
        Query q(*call.db, "SELECT 1 FROM withdraw_accounts WHERE user_id = ? AND withdraw_type = ?");
        q.Bind(account.id).Bind(type);
        if (!q.Next()) return Reply::Refuse(code::kNoPayoutAccount, "no " + type + " account bound");
    } else if (type == "CreditCard") {
        if (call.cfg.CountryOf(account.country).currency != "USD")
            return Reply::Refuse(code::kInvalid, "CreditCard pays US dollar accounts only");
    } else if (account.email.empty()) {
        return Reply::Refuse(code::kNoPayoutAccount, "bind an e-mail address first");
    }
    return Reply::Ok(nullptr);
}

}  // namespace

std::string MoneyText(const Config& cfg, const Account& account, int64_t micros) {
    char buf[48];
    // The rate decides the decimals: from 100 up the amount is printed whole, below that with two
    // places.
    std::snprintf(buf, sizeof buf, cfg.CountryOf(account.country).cashRate >= 100 ? "%.0f" : "%.2f",
                  FromMicros(micros));
    return buf;
}

// With a payoutDelaySeconds of 60, 59999 ms after ctime gives 1 and 60000 ms gives 2. The cast
// comes before the multiplication so that the product is computed in 64 bits.
int TransferStatus(const Config& cfg, int64_t ctime, int64_t nowMs) {
    return nowMs - ctime >= static_cast<int64_t>(cfg.payoutDelaySeconds) * 1000 ? 2 : 1;
}

void BookReachedTiers(Call& call, const Account& account) {
    const Business* b = call.cfg.FindBusiness(kDailyTask);
    if (!b) return;
    int64_t total = DailyTaskTotal(call, account);
    int64_t period = DailyTaskPeriod(call.cfg, account, DayOf(call.now)).start;
    for (const Tier& t : b->tiers) {
        int64_t micros = TierMicros(call.cfg, account, *b, t);
        // Each tier is held against the full total, not against what smaller tiers left over: a
        // total of 5 with tiers of 1, 3 and 10 books both 1 and 3.
        if (micros <= 0 || total < micros) continue;
        const std::string id = std::to_string(t.id);
        // The claim, keyed by tier and period start, guards the booking, so a second run in the
        // same period adds nothing for a tier already claimed.
        if (ClaimCredit(*call.db, account.id, std::string(kDailyTask) + " tier " + id, period))
            Book(*call.db, account.id, kDailyTask, micros, "daily task tier " + id + " reached", call.now);
    }
}

json TierList(Call& call, const Account& account, const Business& b) {
    int64_t balance = ReadBalance(*call.db, account.id, b.code).amount;
    bool limited = DailyLimitHit(call, account, b);
    json list = json::array();
    for (const Tier& t : b.tiers) {
        // A tier without an amount of its own offers the whole balance.
        int64_t micros = t.amount > 0 ? TierMicros(call.cfg, account, b, t) : balance;
        int status = kTierLockedState;
        // Used wins over every other condition, so a spent tier keeps that state even when the
        // balance would no longer cover it.
        if (TierUsed(call, account, b, t)) {
            status = kTierUsedState;
        } else if (!limited && balance >= micros && micros >= MinMicros(call.cfg, account, b) &&
                   FeatureAllows(call, account, b, micros)) {
            status = kTierOpenState;
        }
        list.push_back({{"amount", FromMicros(micros)}, {"id", t.id}, {"status", status}});
    }
    return list;
}

Reply ApplyWithdrawal(Call& call, const Account& account, const WithdrawOrder& order) {
    const Business* b = call.cfg.FindBusiness(order.business);
    if (!b) return Reply::Refuse(code::kInvalid, "unknown businessCode " + order.business);
    const Tier* tier = nullptr;
    for (const Tier& t : b->tiers)
        if (t.id == order.tierId) tier = &t;
    if (!tier) return Reply::Refuse(code::kInvalid, "unknown id " + std::to_string(order.tierId));
    int64_t micros = ToMicros(order.amount);
    if (micros <= 0) return Reply::Refuse(code::kInvalid, "amount must be positive");
    // Both sides are integer micros, so no doubles are compared. A tier without its own amount
    // skips this test and takes any amount from the minimum up to the balance.
    if (tier->amount > 0 && micros != TierMicros(call.cfg, account, *b, *tier))
        return Reply::Refuse(code::kInvalid, "amount does not match the tier");
    if (micros < MinMicros(call.cfg, account, *b))
        return Reply::Refuse(code::kTierLocked, "amount below the minimum");
    Reply channel = CheckChannel(call, account, order.withdrawType);
    if (channel.code != code::kOk) return channel;

    // The counts are read inside the transaction that also debits and inserts the row they depend
    // on. Each refusal below returns before Commit.
    WriteTx tx(call.db);
    if (TierUsed(call, account, *b, *tier))
        return Reply::Refuse(code::kTierUsed, "this amount was already withdrawn");
    if (DailyLimitHit(call, account, *b))
        return Reply::Refuse(code::kWithdrawDailyLimit, "daily withdrawal chances used up");
    if (b->totalLimit > 0 && CountWithdrawals(call, account, b->code, INT64_MIN, -1) >= b->totalLimit)
        return Reply::Refuse(code::kWithdrawTotalLimit, "withdrawal count limit of the account reached");
    if (!FeatureAllows(call, account, *b, micros))
        return Reply::Refuse(code::kTierLocked, "this amount is not reached yet");
    // The debit is a booking with a negative amount; a false result is taken as too small a
    // balance, and no withdrawal row is written.
    if (!Book(*call.db, account.id, b->code, -micros, "withdraw " + order.withdrawType, call.now))
        return Reply::Refuse(code::kNotEnough, "amount above the balance");
    Query q(*call.db,
            "INSERT INTO withdrawals (user_id, business, tier_id, amount, withdraw_type, day, ctime) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)");
    q.Bind(account.id)
        .Bind(b->code)
        .Bind(tier->id)
        .Bind(micros)
        .Bind(order.withdrawType)
        .Bind(DayOf(call.now))
        .Bind(call.now)
        .Run();
    // Read the id before EnsureCard, which may insert a row of its own into cards.
    int64_t id = call.db->LastInsertId();
    if (order.withdrawType == "CreditCard") EnsureCard(call, account);
    tx.Commit();
    return Reply::Ok({{"id", id},
                      {"amount", FromMicros(micros)},
                      {"transferStatus", TransferStatus(call.cfg, call.now, call.now)}});
}

}  // namespace sandbox
