// Reward features: start, finished, doubling, limits, countdown, sign-in and the day roll-over.
#include <cmath>

#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Checks the reward rules one feature at a time, through the same HTTP requests a client would
// send. Start reports a feature's state without paying, Finish claims a payout and Double adds the
// prize once more; the tests compare these envelopes with each other and with the coin balances.
// Time comes from the fixture's clock, which tests move with Advance to cross a countdown or a day
// without waiting. Where the outcome must not depend on a random prize or a default limit, the
// test first restarts the server with its own configuration patch, and players log in after that.
class GameTest : public SandboxTest {};

TEST_F(GameTest, StartDescribesEachFeature) {
    Player p = Login("starter");
    json wheel = Start(p, "LuckyWheel");
    ASSERT_EQ(wheel["code"], 0) << wheel.dump();
    const json& d = wheel["data"];
    EXPECT_EQ(d["ads"]["levelMax"], 20);
    EXPECT_EQ(d["ads"]["levelMaxPerRound"], 5);
    EXPECT_EQ(d["ads"]["currentLevel"], 0);
    EXPECT_EQ(d["ads"]["video"], 1);
    EXPECT_EQ(d["config"]["awards"].size(), 8u);
    EXPECT_EQ(d["config"]["awards"][0]["id"], "1");
    EXPECT_EQ(d["userCoin"]["coin"], 0.0);

    // The scratch card differs from the wheel: its config holds one prize, already chosen and
    // visible before the card is played.
    json scratch = Start(p, "LuckyScratch")["data"];
    EXPECT_GT(scratch["config"]["amount"].get<double>(), 0);
    EXPECT_FALSE(scratch["config"]["sysCode"].get<std::string>().empty());

    json box = Start(p, "Openbox__bubble")["data"];
    EXPECT_EQ(box["config"]["firstTimes"], 35);
    EXPECT_EQ(box["ads"]["lockInterval"], 150);
    // The countdown is 0 for a new player although the lock interval is 150, because nothing has
    // been paid yet.
    EXPECT_EQ(box["ads"]["countdown"], 0);

    json sign = Start(p, "Checkin")["data"]["config"];
    EXPECT_EQ(sign["currentDay"], 0);
    EXPECT_EQ(sign["checkedToday"], 0);
    EXPECT_EQ(sign["awards"].size(), 7u);

    // An unknown game code gives 2001, while a body with no game code at all gives the parameter
    // error 1003.
    EXPECT_EQ(Start(p, "NoSuchGame")["code"], 2001);
    EXPECT_EQ(Post(kGamePath + "/api/game/start", json::object(), p.token)["code"], 1003);
}

TEST_F(GameTest, FinishedPaysTheAwardIntoItsCoin) {
    Player p = Login("payee");
    // The wheel picks its prizes, so the test cannot know the amounts in advance. It adds up what
    // each answer reports, per coin, and compares the totals with the balances at the end.
    double gold = 0, silver = 0;
    for (int i = 0; i < 6; ++i) {
        json env = Finish(p, "LuckyWheel");
        ASSERT_EQ(env["code"], 0) << env.dump();
        const json& award = env["data"]["award"];
        (award["sysCode"] == "GOLD_COIN" ? gold : silver) += award["amount"].get<double>();
        EXPECT_EQ(env["data"]["userCoin"]["sysCode"], award["sysCode"]);
        EXPECT_EQ(env["data"]["ads"]["currentLevel"], i + 1);
    }
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), gold, 1e-9);
    EXPECT_NEAR(Coin(p, "SILVER_COIN"), silver, 1e-9);
    // Start must report the same count as the last Finish, and asking must not use up a play.
    EXPECT_EQ(Start(p, "LuckyWheel")["data"]["ads"]["currentLevel"], 6);
}

TEST_F(GameTest, ScratchCardPaysThePrizeItShowed) {
    Player p = Login("scratcher");
    // Start is called once. After that each Finish pays the card on show and returns the next one
    // in its config, so the loop follows the chain from answer to answer.
    json shown = Start(p, "LuckyScratch")["data"]["config"];
    for (int card = 0; card < 4; ++card) {
        json paid = Finish(p, "LuckyScratch")["data"];
        EXPECT_EQ(paid["award"]["amount"], shown["amount"]);
        EXPECT_EQ(paid["award"]["sysCode"], shown["sysCode"]);
        shown = paid["config"];  // the next card
    }
}

TEST_F(GameTest, CashPrizesFollowTheCountryCurrency) {
    Restart(
        R"({"games": {"Openbox__float": {"prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.02}]}}})");
    Player us = Login("us", "US"), id = Login("id", "ID");
    EXPECT_DOUBLE_EQ(Finish(us, "Openbox__float")["data"]["award"]["amount"].get<double>(), 0.02);
    // The prize is configured in dollars and paid in the player's currency: 0.02 became 300
    // rupiah, a rate of 15000 to the dollar. The US player gets the 0.02 unchanged.
    EXPECT_DOUBLE_EQ(Finish(id, "Openbox__float")["data"]["award"]["amount"].get<double>(), 300.0);
    json info = Post(kCoinPath + "/api/user/coin/getUserCoinInfo", {{"sysCode", "GOLD_COIN"}}, id.token);
    EXPECT_EQ(info["data"]["userCoin"]["balance"], "Rp300");
}

TEST_F(GameTest, DailyLimitRefusesAndRollsOverAtMidnightUtcPlus8) {
    // The limit of 2 lets the test use up the day in two plays. The clock is then set one second
    // before midnight in UTC+8, so a single step of 1000 ms reaches the next day.
    Restart(R"({"games": {"Slot": {"levelMax": 2}}})");
    // 23:59:59 in UTC+8 is 15:59:59 UTC.
    now_ = kNoonMs + 12 * kHourMs - 1000;
    Player p = Login("limited");
    EXPECT_EQ(Finish(p, "Slot")["code"], 0);
    EXPECT_EQ(Finish(p, "Slot")["code"], 0);
    // Taken just before the refused play, so an exact comparison shows that the refusal moved no
    // coins.
    double balance = Coin(p, "GOLD_COIN");
    json refused = Finish(p, "Slot");
    EXPECT_EQ(refused["code"], 2002);
    EXPECT_EQ(Coin(p, "GOLD_COIN"), balance);
    EXPECT_EQ(Start(p, "Slot")["data"]["ads"]["currentLevel"], 2);

    Advance(1000);  // midnight
    EXPECT_EQ(Start(p, "Slot")["data"]["ads"]["currentLevel"], 0);
    EXPECT_EQ(Finish(p, "Slot")["code"], 0);
}

TEST_F(GameTest, DoublingPaysOnceAndOnlyDoublablePrizes) {
    // Each game has a single prize, so the amounts are fixed. The popup prize may be doubled and
    // the float prize may not.
    Restart(R"({"games": {"Openbox__popup": {"prizes": [
        {"id": "1", "sysCode": "GOLD_COIN", "amount": 0.05, "weight": 1, "doubles": 1}]},
        "Openbox__float": {"prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.03, "doubles": 0}]}}})");
    Player p = Login("doubler");
    EXPECT_EQ(Double(p, "Openbox__popup")["code"], 202104);  // nothing paid yet

    json paid = Finish(p, "Openbox__popup")["data"];
    EXPECT_EQ(paid["award"]["doubles"], 1);
    json doubled = Double(p, "Openbox__popup");
    ASSERT_EQ(doubled["code"], 0) << doubled.dump();
    // The doubling reports the extra amount, 0.05, and not the new total; the balance shows the
    // total of 0.05 + 0.05 = 0.10. The answer carries doubles 0, as this award cannot be doubled
    // again.
    EXPECT_DOUBLE_EQ(doubled["data"]["award"]["amount"].get<double>(), 0.05);
    EXPECT_EQ(doubled["data"]["award"]["doubles"], 0);
    EXPECT_NEAR(doubled["data"]["userCoin"]["coin"].get<double>(), 0.10, 1e-9);

    json again = Double(p, "Openbox__popup");
    EXPECT_EQ(again["code"], 202104);
    EXPECT_EQ(again["msg"], "202104");
    // The refused second doubling must leave the balance at 0.10 instead of 0.15.
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.10, 1e-9);

    ASSERT_EQ(Finish(p, "Openbox__float")["data"]["award"]["doubles"], 0);
    EXPECT_EQ(Double(p, "Openbox__float")["code"], 202104);
    // Another user cannot double this user's prize.
    Finish(p, "Openbox__popup");
    // The refusal for the other player must also leave the owner's right untouched, which the next
    // line proves by using it.
    EXPECT_EQ(Double(Login("other"), "Openbox__popup")["code"], 202104);
    EXPECT_EQ(Double(p, "Openbox__popup")["code"], 0);
}

TEST_F(GameTest, CountdownHoldsTheNextPayout) {
    // The wait runs from the payout: after 59 of 60 seconds 1 is left and a claim gets 2003, and
    // at exactly 60 the next claim pays. The refused claim in between must not restart the wait.
    Restart(R"({"games": {"Openbox__offline": {"countdown": 60}}})");
    Player p = Login("offline");
    ASSERT_EQ(Finish(p, "Openbox__offline")["code"], 0);
    EXPECT_EQ(Start(p, "Openbox__offline")["data"]["ads"]["countdown"], 60);
    Advance(59 * 1000);
    EXPECT_EQ(Start(p, "Openbox__offline")["data"]["ads"]["countdown"], 1);
    EXPECT_EQ(Finish(p, "Openbox__offline")["code"], 2003);
    Advance(1000);
    EXPECT_EQ(Start(p, "Openbox__offline")["data"]["ads"]["countdown"], 0);
    EXPECT_EQ(Finish(p, "Openbox__offline")["code"], 0);
}

TEST_F(GameTest, SignInRunsASevenDayCycle) {
    Player p = Login("signer");
    // Sums the cash awards alone, because a day's award may be in another coin and would not show
    // in the balance checked at the end.
    double expected = 0;
    for (int day = 0; day < 7; ++day) {
        json cfg = Start(p, "Checkin")["data"]["config"];
        EXPECT_EQ(cfg["currentDay"], day);
        EXPECT_EQ(cfg["checkedToday"], 0);
        json paid = Finish(p, "Checkin");
        ASSERT_EQ(paid["code"], 0) << paid.dump();
        EXPECT_EQ(paid["data"]["award"]["amount"], cfg["awards"][day]["amount"]);
        EXPECT_EQ(paid["data"]["config"]["checkedToday"], 1);
        if (paid["data"]["award"]["sysCode"] == "GOLD_COIN")
            expected += paid["data"]["award"]["amount"].get<double>();
        json later = Start(p, "Checkin")["data"]["config"];
        // Claiming does not move the day on: currentDay keeps its value and checkedToday becomes
        // 1. The step to the next index comes with the next calendar day, so a second claim today
        // gets 2004.
        EXPECT_EQ(later["currentDay"], day);
        EXPECT_EQ(later["checkedToday"], 1);
        EXPECT_EQ(Finish(p, "Checkin")["code"], 2004);
        Advance(24 * kHourMs);
    }
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), expected, 1e-9);
    // This is the eighth day. The index has run from 0 to 6 and starts again at 0, with the new
    // day unclaimed.
    json next = Start(p, "Checkin")["data"]["config"];
    EXPECT_EQ(next["currentDay"], 0);
    EXPECT_EQ(next["checkedToday"], 0);
}

TEST_F(GameTest, AchievementBoxesCountEveryClaim) {
    Player p = Login("achiever");
    const std::string start = kGamePath + "/api/game/achievement/start";
    const std::string finish = kGamePath + "/api/game/achievement/finished";
    json data = Post(start, nullptr, p.token)["data"];
    EXPECT_EQ(data["config"]["scores"], json::array({25, 50, 75, 100}));
    EXPECT_EQ(data["ads"]["currentLevel"], 0);
    // Claims five boxes although the config lists four scores, so the count must go on past the
    // end of that list.
    for (int box = 1; box <= 5; ++box) {
        json paid = Post(finish, nullptr, p.token);
        ASSERT_EQ(paid["code"], 0) << paid.dump();
        EXPECT_EQ(paid["data"]["ads"]["currentLevel"], box);
        EXPECT_GT(paid["data"]["award"]["amount"].get<double>(), 0);
    }
    // Unlike the daily play counters, this count must survive a change of day.
    Advance(48 * kHourMs);
    EXPECT_EQ(Post(start, nullptr, p.token)["data"]["ads"]["currentLevel"], 5);
    ASSERT_EQ(Post(finish, nullptr, p.token)["code"], 0);
    // Achievement claims have no start and finish under a game code here, yet they are doubled
    // through the common endpoint with the code "Achievement". The claim just before provides the
    // prize to double.
    EXPECT_EQ(Double(p, "Achievement")["code"], 0);
}

TEST_F(GameTest, CoinServiceDescribesBothCoins) {
    Player p = Login("coins");
    json list = Post(kCoinPath + "/api/coin/config/getCoinConfigList", nullptr, p.token);
    ASSERT_EQ(list["code"], 0);
    ASSERT_EQ(list["data"]["configList"].size(), 2u);
    // The order is part of the check: silver first, then gold.
    EXPECT_EQ(list["data"]["configList"][0]["sysCode"], "SILVER_COIN");
    EXPECT_EQ(list["data"]["configList"][1]["sysCode"], "GOLD_COIN");
    EXPECT_EQ(list["data"]["configList"][1]["withdrawAble"], 1);

    json one = Post(kCoinPath + "/api/coin/config/getCoinConfig", {{"sysCode", "GOLD_COIN"}}, p.token);
    EXPECT_EQ(one["data"]["coinConfig"]["configName"], "Cash");
    EXPECT_EQ(Post(kCoinPath + "/api/coin/config/getCoinConfig", {{"sysCode", "NOPE"}}, p.token)["code"],
              1003);

    json gen = Post(kCoinPath + "/api/user/coin/generateCoin",
                    {{"sysCode", "SILVER_COIN"}, {"coinCode", "x"}}, p.token);
    EXPECT_EQ(gen["code"], 0);
    // Asking to generate a coin succeeds but credits nothing, so a client cannot raise its own
    // balance this way.
    EXPECT_EQ(gen["data"]["coin"], 0.0);
    json info = Post(kCoinPath + "/api/user/coin/getUserCoinInfo", {{"sysCode", "GOLD_COIN"}}, p.token);
    // The balance is text formatted for the player's currency, while totalAdd is a plain number.
    EXPECT_EQ(info["data"]["userCoin"]["balance"], "$0.00");
    EXPECT_EQ(info["data"]["userCoin"]["totalAdd"], 0.0);
}

}  // namespace
}  // namespace sandbox::test
