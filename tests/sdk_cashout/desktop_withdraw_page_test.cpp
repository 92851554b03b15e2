// The coin cash-out on desktop: WithdrawModel::OpenWithdraw (what the facade's Withdraw calls) opens
// the simulated native withdrawal page, which withdraws from the sandbox; closing it answers the
// bridge and the SDK reads the balances again.
#include "sdk/desktop/desktop_withdraw_page.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/cashout/withdraw/withdraw_model.h"
#include "tests/sdk_cashout/cashout_fixture.h"

namespace cashout_test {
namespace {

class DesktopWithdrawPageTest : public CashoutTest {
protected:
    // A dollar account that starts with 6 in cash.
    std::string ServerPatch() const override {
        // Gold starts at 6 with tiers of 1, 5 and 10. The first test reads them back as three
        // buttons and withdraws the 1 once, which leaves 6 - 1 = 5. Changing a number here changes
        // the labels and balance expected there.
        return R"({"coins": [
          {"sysCode": "SILVER_COIN", "configName": "Silver Coin", "icon": "", "withdrawAble": 0,
           "convertCoin": 10000, "initial": 0, "cash": false},
          {"sysCode": "GOLD_COIN", "configName": "Cash", "icon": "", "withdrawAble": 1, "convertCoin": 1,
           "initial": 6, "cash": true,
           "withdraw": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 5}, {"id": 3, "amount": 10}],
                        "reuse": "none", "dailyLimit": 3, "withdrawType": "PayPal"}}]})";
    }
    void SetUp() override {
        CashoutTest::SetUp();
        Login();
    }
    sdk::DesktopWithdrawPage* Page() { return sdk::DesktopWithdrawPage::Current(); }
    // Gives an empty string while there is no page or no status text, so a test can poll it before
    // the page exists.
    std::string Status() { return Page() && Page()->statusText ? Page()->statusText->text() : ""; }
    bool Ready() { return Page() && !Page()->busy() && Status() == "Choose an amount"; }
};

TEST_F(DesktopWithdrawPageTest, CoinCashOutWithdrawsOnceAndRefreshesTheBalances) {
    sdk::WithdrawModel::OpenWithdraw("GOLD_COIN");
    ASSERT_TRUE(StepUntil([&] { return Ready(); })) << LogText();
    ASSERT_EQ(Page()->tierButtons.size(), 3u);
    EXPECT_TRUE(Page()->tierButtons[0]->gameObject()->activeSelf());
    EXPECT_EQ(Page()->tierLabels[1]->text(), "5");

    // Two presses on the tier of 1; the request count below shows that the second one sends
    // nothing.
    DoubleTap(Page()->tierButtons[0]->gameObject());
    // Accepted, the page shows the amounts left again.
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/game/withdraw/apply") > 0 && Ready(); })) << LogText();
    EXPECT_EQ(Requests("/api/game/withdraw/apply"), 1);
    EXPECT_TRUE(Logged(R"("businessCode":"GOLD_COIN")"));
    // The patch names PayPal for this coin, yet the order is expected to go out as CreditCard.
    EXPECT_TRUE(Logged(R"("withdrawType":"CreditCard")"));

    // Drops the amounts reported so far, so that the wait below is met by the refresh after
    // closing and not by older reports.
    balances.clear();
    Tap(Page()->closeButton->gameObject());
    EXPECT_EQ(Page(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return balances.size() >= 2; })) << LogText();
    bool goldRefreshed = false;
    // A later gold entry overrides an earlier one, so the last amount reported has to be 5.
    for (const auto& [code, amount] : balances)
        if (code == "GOLD_COIN") goldRefreshed = amount == 5;
    EXPECT_TRUE(goldRefreshed);
}

TEST_F(DesktopWithdrawPageTest, ClosingWithoutAWithdrawalAnswersZero) {
    std::string status = "<none>";
    sdk::WithdrawModel::OpenWithdraw("GOLD_COIN", [&](const std::string& s) { status = s; });
    ASSERT_TRUE(StepUntil([&] { return Ready(); })) << LogText();
    Page()->Close();
    // Checked without a step in between, so the callback has to run inside Close.
    EXPECT_EQ(status, "0");
    EXPECT_EQ(Requests("/api/game/withdraw/apply"), 0);
}

}  // namespace
}  // namespace cashout_test
