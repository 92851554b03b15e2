// Cash-out: withdraw list and apply, payout channels, the credit card and records.
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Follows money from being earned to being paid out, over the game, account and pay endpoints. A
// test earns something with Envelope or Finish, sends an order through Apply and checks the
// reply's code, then reads the tiers, card, records or balance to see what the order changed.
// Refused orders are mixed in before accepted ones on the same account, so a refusal that spent
// money or used up a tier would make a later step fail.
class WithdrawTest : public SandboxTest {
protected:
    // The id picks the tier and the amount has to agree with it. The whole reply is returned, so
    // that callers can check the code of refused orders as well.
    json Apply(const Player& p, double amount, const std::string& business, int id, const std::string& type) {
        // The SDK sends the order's fields at the top level, without "data".
        json body = {{"amount", amount}, {"businessCode", business}, {"id", id}, {"withdrawType", type}};
        return PostRaw(kGamePath + "/api/game/withdraw/apply", body.dump(), p.token);
    }
    // Finds one business in the withdraw list and returns a copy of its tiers. If it is absent,
    // the test is marked as failed and an empty array comes back; indexing that non-const result
    // yields null values, so the caller's comparison fails instead of crashing. EXPECT is used
    // because ASSERT needs a function returning void.
    json Tiers(const Player& p, const std::string& business) {
        json list = Get(kGamePath + "/api/game/withdraw/list", {}, p.token);
        EXPECT_EQ(list["code"], 0) << list.dump();
        for (const json& b : list["data"])
            if (b["businessCode"] == business) return b["amounts"];
        ADD_FAILURE() << "no business " << business;
        return json::array();
    }
    json Envelope(const Player& p) { return Post(kGamePath + "/api/new_user_envelope", nullptr, p.token); }
    // Like an order, the body goes out without a "data" wrapper, with the payee's details nested
    // under exts.
    json Bind(const Player& p, const std::string& type, const std::string& account, const std::string& name) {
        json body = {{"exts", {{"payeeAccount", account}, {"payeeName", name}}}, {"withdrawType", type}};
        return PostRaw(kPayPath + "/api/withdraw_account/bind", body.dump(), p.token);
    }
};

TEST_F(WithdrawTest, ListsEveryBusinessWithItsTiers) {
    Player p = Login("lister");
    json list = Get(kGamePath + "/api/game/withdraw/list", {}, p.token)["data"];
    // Stops here on a wrong count, because the checks below index fixed positions. The order of
    // the businesses is part of what is expected.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["businessCode"], "invitation");
    EXPECT_EQ(list[1]["businessCode"], "daily_task");
    EXPECT_EQ(list[2]["businessCode"], "new_user_envelope");
    EXPECT_EQ(list[3]["businessCode"], "invitation_ad");
    for (const json& b : list)
        for (const json& t : b["amounts"]) EXPECT_EQ(t["status"], 0) << b.dump();  // nothing earned yet
}

TEST_F(WithdrawTest, EnvelopeToCreditCardForDollarAccounts) {
    Player p = Login("usd", "US");
    // There is no card before the first payout to one; code 201 says so.
    EXPECT_EQ(Post(kPayPath + "/api/withdraw_account/creditCardInfo", nullptr, p.token)["code"], 201);
    json env = Envelope(p);
    ASSERT_EQ(env["code"], 0) << env.dump();
    EXPECT_DOUBLE_EQ(env["data"]["cash"].get<double>(), 0.5);
    EXPECT_EQ(env["data"]["currency"], "USD");
    EXPECT_EQ(env["data"]["video"], 1);
    EXPECT_EQ(Tiers(p, "new_user_envelope")[0]["status"], 1);

    // The envelope holds 0.5, so 0.4 would be covered, but the amount must equal the tier's. The
    // refusal leaves the tier open, as the next order shows.
    EXPECT_EQ(Apply(p, 0.4, "new_user_envelope", 1, "CreditCard")["code"], 1003);  // not the tier's amount
    json ok = Apply(p, 0.5, "new_user_envelope", 1, "CreditCard");
    ASSERT_EQ(ok["code"], 0) << ok.dump();
    EXPECT_EQ(Tiers(p, "new_user_envelope")[0]["status"], 2);
    // The tier can be taken once, and the envelope cannot be claimed again to refill it: the two
    // repeats fail with different codes.
    EXPECT_EQ(Apply(p, 0.5, "new_user_envelope", 1, "CreditCard")["code"], 106);
    EXPECT_EQ(Envelope(p)["code"], 2201);

    json card = Post(kPayPath + "/api/withdraw_account/creditCardInfo", nullptr, p.token);
    ASSERT_EQ(card["code"], 0);
    // Amounts on the card, its bills and the records are text with two decimals, unlike the
    // numeric cash of the envelope. The expiry is three years after the day of the payout.
    EXPECT_EQ(card["data"]["amount"], "0.50");
    EXPECT_EQ(card["data"]["cardNumber"].get<std::string>().size(), 19u);
    EXPECT_EQ(card["data"]["expiry"], "2027-03-01");
    json bills = Get(kPayPath + "/api/withdraw_account/creditCardBill",
                     {{"curPage", "1"}, {"pageSize", "20"}}, p.token);
    ASSERT_EQ(bills["data"]["billList"].size(), 1u);
    EXPECT_EQ(bills["data"]["billList"][0], json({{"date", "2024-03-01"}, {"amount", "0.50"}}));
    // Pages count from 1. Page 2 of a single bill is valid and empty, while page 0 is refused as a
    // bad parameter.
    EXPECT_TRUE(Get(kPayPath + "/api/withdraw_account/creditCardBill", {{"curPage", "2"}},
                    p.token)["data"]["billList"]
                    .empty());
    EXPECT_EQ(Get(kPayPath + "/api/withdraw_account/creditCardBill", {{"curPage", "0"}}, p.token)["code"],
              1003);

    json record =
        Post(kPayPath + "/api/pointsWithdraw/withdrawRecord", {{"sysCode", "new_user_envelope"}}, p.token);
    ASSERT_EQ(record["data"]["beanList"].size(), 1u);
    EXPECT_EQ(record["data"]["beanList"][0]["transferStatus"], 2);
    EXPECT_EQ(record["data"]["amountTotal"], "0.50");
    EXPECT_EQ(record["data"]["symbol"], "$");

    // Another player sees none of it.
    Player other = Login("other", "US");
    EXPECT_EQ(Post(kPayPath + "/api/withdraw_account/creditCardInfo", nullptr, other.token)["code"], 201);
    EXPECT_TRUE(Post(kPayPath + "/api/pointsWithdraw/withdrawRecord", {{"sysCode", "new_user_envelope"}},
                     other.token)["data"]["beanList"]
                    .empty());
}

TEST_F(WithdrawTest, OtherCurrenciesNeedAnEmailAddress) {
    Player p = Login("brl", "BR");
    ASSERT_EQ(Envelope(p)["code"], 0);
    // Two different refusals: PayPal is offered for this currency but lacks an address (107),
    // while the credit card is not offered for it at all (1003).
    EXPECT_EQ(Apply(p, 2.5, "new_user_envelope", 1, "PayPal")["code"], 107);
    EXPECT_EQ(Apply(p, 2.5, "new_user_envelope", 1, "CreditCard")["code"], 1003);
    const std::string bind = kAccountPath + "/api/account/bindEmail";
    EXPECT_EQ(Post(bind, {{"email", "not-an-address"}}, p.token)["code"], 1003);
    EXPECT_EQ(Post(bind, {{"email", "player@example.com"}}, p.token)["code"], 0);
    // Logging in again with the same device name returns the same account, which shows that the
    // address was stored. The older token stays usable for the order that follows.
    EXPECT_EQ(Login("brl").loginInfo["accountDto"]["email"], "player@example.com");
    EXPECT_EQ(Apply(p, 2.5, "new_user_envelope", 1, "PayPal")["code"], 0);
}

// The cases run in order on one account, so later ones depend on earlier ones. The first OVO
// number is bound, a different OVO number is then refused with 101, and the first number with a
// new name is accepted.
TEST_F(WithdrawTest, RupiahAccountsBindEWallets) {
    Player p = Login("idr", "ID");
    struct Case {
        std::string type, account, name;
        int code;
    };
    const std::vector<Case> cases = {
        {"OVO", "081234567", "Budi Santoso", 0},
        {"DANA", "81234567890", "Budi", 0},
        {"OVO", "0712345678", "Budi", 1003},
        {"OVO", "081234567", "Bu", 1003},
        {"OVO", "081234567", "Budi 2", 1003},
        {"GOPAY", "081234567", "Budi", 1003},
        {"OVO", "089999999", "Budi Lain", 101},
        {"OVO", "081234567", "Budi Baru", 0},  // rebinding is no new account
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bind(p, c.type, c.account, c.name)["code"], c.code) << c.account << " " << c.name;
    json accounts = Post(kPayPath + "/api/withdraw_account", nullptr, p.token)["data"];
    // Eight attempts leave two wallets, one for each type. OVO keeps its first place and its
    // number and shows the last accepted name, so rebinding replaced the entry.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0], json({{"withdrawType", "OVO"},
                                 {"exts", {{"payeeName", "Budi Baru"}, {"payeeAccount", "081234567"}}}}));

    ASSERT_EQ(Envelope(p)["code"], 0);
    EXPECT_EQ(Apply(p, 7500, "new_user_envelope", 1, "OVO")["code"], 0);
    EXPECT_TRUE(Post(kPayPath + "/api/withdraw_account", nullptr, Login("nobody").token)["data"].empty());
}

// Tier 1 has a fixed amount of 0.02, while tier 9 with amount 0 takes any amount the balance
// covers. Five plays give 0.05, and the accepted orders take 0.02, 0.02 and then 0.01, which
// reaches the limits of two a day and three in all.
TEST_F(WithdrawTest, ApplyNeverGoesAboveTheBalanceOrTheLimits) {
    Restart(
        R"({"coins": [{"sysCode": "SILVER_COIN"}, {"sysCode": "GOLD_COIN", "cash": true, "withdrawAble": 1,
        "withdraw": {"tiers": [{"id": 1, "amount": 0.02}, {"id": 9, "amount": 0}], "dailyLimit": 2, "totalLimit": 3}}],
        "games": {"Openbox__float": {"levelMax": 100, "prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01}]}}})");
    Player p = Login("spender", "US");
    EXPECT_EQ(Apply(p, 0.02, "GOLD_COIN", 1, "CreditCard")["code"], 102);  // balance 0
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
    EXPECT_EQ(Apply(p, -1, "GOLD_COIN", 1, "CreditCard")["code"], 1003);
    // Tier 9 sets no amount of its own, so only the balance stops this: 0.06 is more than 0.05.
    EXPECT_EQ(Apply(p, 0.06, "GOLD_COIN", 9, "CreditCard")["code"], 102);
    EXPECT_EQ(Apply(p, 0.02, "GOLD_COIN", 7, "CreditCard")["code"], 1003);
    EXPECT_EQ(Apply(p, 0.02, "NOPE", 1, "CreditCard")["code"], 1003);
    // Sent by hand because Apply takes a double and cannot produce an amount that is text.
    EXPECT_EQ(PostRaw(kGamePath + "/api/game/withdraw/apply",
                      R"({"amount": "x", "businessCode": "GOLD_COIN", "id": 1})", p.token)["code"],
              1003);
    EXPECT_EQ(Apply(p, 0.02, "GOLD_COIN", 1, "CreditCard")["code"], 0);
    EXPECT_EQ(Apply(p, 0.02, "GOLD_COIN", 1, "CreditCard")["code"], 0);
    // The balance of 0.01 would cover this order, so the refusal comes from the daily limit alone.
    EXPECT_EQ(Apply(p, 0.01, "GOLD_COIN", 9, "CreditCard")["code"], 103);  // two a day
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.01, 1e-9);
    Advance(24 * kHourMs);
    EXPECT_EQ(Apply(p, 0.01, "GOLD_COIN", 9, "CreditCard")["code"], 0);
    // Compared exactly, unlike the balance above: once everything is paid out, no rounding
    // remainder may be left.
    EXPECT_EQ(Coin(p, "GOLD_COIN"), 0.0);
    // Earns 0.01 again, so that the next refusal cannot be blamed on an empty balance. Only one
    // order was paid today, so the daily limit is not the cause either.
    ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
    EXPECT_EQ(Apply(p, 0.01, "GOLD_COIN", 9, "CreditCard")["code"], 104);  // three ever

    json page = Post(kPayPath + "/api/pointsWithdraw/page", {{"sysCode", "GOLD_COIN"}}, p.token)["data"];
    EXPECT_DOUBLE_EQ(page["userPoints"].get<double>(), 0.01);
    // Two entries match the two configured tiers, not the three payouts made.
    EXPECT_EQ(page["pointsWithdrawList"].size(), 2u);
}

TEST_F(WithdrawTest, CountrySwitchNeedsTheAssistCodeAndOnlyTouchesTheCaller) {
    // Parsing an empty text would throw, so an empty object stands in for it. Starting from
    // Patch() keeps the fixture's own settings next to the added controls.
    json patch = Patch().empty() ? json::object() : json::parse(Patch());
    patch["testerControls"] = {{"enabled", true}, {"accessCode", "1234"}};
    Restart(patch.dump());
    Player p = Login("mover"), other = Login("bystander");
    const std::string path = kAccountPath + "/api/assist/update_country";
    // Sends each request with p's token, whichever user id it names. That allows the second call
    // below to use the right code for someone else's account, which is refused just like a wrong
    // code.
    auto call = [&](const std::string& pw, int64_t user, const std::string& country) {
        return Get(path, {{"pw", pw}, {"userId", std::to_string(user)}, {"country", country}},
                   p.token)["code"];
    };
    EXPECT_EQ(call("0000", p.userId, "ID"), 1005);
    EXPECT_EQ(call("1234", other.userId, "ID"), 1005);
    EXPECT_EQ(call("1234", p.userId, "XX"), 1003);
    EXPECT_EQ(call("1234", p.userId, "ID"), 0);
    // The currency follows the new country and is read through a fresh login. The bystander is
    // checked too, as a refused call must not have changed that account.
    EXPECT_EQ(Login("mover").loginInfo["accountDto"]["currency"], "IDR");
    EXPECT_EQ(Login("bystander").loginInfo["accountDto"]["currency"], "USD");
}

}  // namespace
}  // namespace sandbox::test
