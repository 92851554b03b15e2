// The credit card view: its date and bill rules as tables, and against the sandbox the review
// state before the card exists (code 201) and several pages of bills loaded by wheel turns to the
// bottom of the recycling list.
#include <nlohmann/json.hpp>

#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "sdk/cashout/credit_card/credit_card_records.h"
#include "sdk/cashout/credit_card/lumo_credit_card_view.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "tests/sdk_cashout/cashout_fixture.h"

namespace cashout_test {
namespace {

using nlohmann::json;
using sdk::SceneCommonType;

TEST(CreditCardRecords, DatesReadAsTheyComeAndUnreadableOnesGiveTheEarliest) {
    struct Case {
        const char* text;
        const char* slash;
        const char* deadline;
    };
    // Year, month and day may be parted by "-", "/" or ".", and a time after the date is dropped.
    // The deadline is month and two-digit year, so 2026-08-31 gives 08/26. Text that cannot be
    // read falls back to the first day of year 1, whose deadline reads 01/01.
    const Case cases[] = {
        {"2026-08-31", "2026/08/31", "DEADLINE: 08/26"},
        {"2029/12/01 10:20:30", "2029/12/01", "DEADLINE: 12/29"},
        {"2028.02.29", "2028/02/29", "DEADLINE: 02/28"},
        {"2027-02-29", "0001/01/01", "DEADLINE: 01/01"},  // no such day
        {"31/08/2026", "0001/01/01", "DEADLINE: 01/01"},
        {"", "0001/01/01", "DEADLINE: 01/01"},
        {"2026-08-3x", "0001/01/01", "DEADLINE: 01/01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdk::SlashDate(sdk::ReadCardDate(c.text)), c.slash) << c.text;
        EXPECT_EQ(sdk::DeadlineText(sdk::ReadCardDate(c.text)), c.deadline) << c.text;
    }
}

TEST(CreditCardRecords, BillsWithoutADateOrANumberAreLeftOut) {
    const json data = json::parse(R"({"billList": [
        {"date": "2026-08-01", "amount": "1.00"}, {"amount": "2.00"}, {"date": "2026-08-02", "amount": "abc"},
        {"date": "2026-08-03"}, "text", {"date": "2026-08-04", "amount": 3}]})");
    size_t raw = 0;
    const auto bills = sdk::ReadBills(&data, &raw);
    // The raw count takes in the entries that are dropped: six in the list, of which only the
    // first and the last have both a date and a numeric amount.
    EXPECT_EQ(raw, 6u);
    ASSERT_EQ(bills.size(), 2u);
    EXPECT_EQ(bills[0].amount, "1.00");
    // An amount sent as a JSON number is accepted too and turned into text as it stands.
    EXPECT_EQ(bills[1].amount, "3");
    const json noList = json::parse(R"({"billList": null})");
    EXPECT_TRUE(sdk::ReadBills(&noList, &raw).empty());
    // The count still held 6 from the call above, so this shows that a list of null sets it back
    // to 0.
    EXPECT_EQ(raw, 0u);
}

class CreditCardFlow : public CashoutTest {
protected:
    // A dollar account with 50 in cash that pays 1 per withdrawal into the card.
    std::string ServerPatch() const override {
        // The single tier of 1 makes the card's balance equal to the number of payments, and 50 in
        // cash is enough for the 45 the paging test makes.
        return R"({"coins": [
          {"sysCode": "SILVER_COIN", "configName": "Silver Coin", "icon": "", "withdrawAble": 0,
           "convertCoin": 10000, "initial": 0, "cash": false},
          {"sysCode": "GOLD_COIN", "configName": "Cash", "icon": "", "withdrawAble": 1, "convertCoin": 1,
           "initial": 50, "cash": true,
           "withdraw": {"tiers": [{"id": 1, "amount": 1}], "reuse": "none", "withdrawType": "CreditCard"}}]})";
    }
    void SetUp() override {
        CashoutTest::SetUp();
        // The card info is static, so a card left by an earlier test would otherwise still be
        // there when the view opens.
        sdk::LumoCreditCardView::creditCardInfo.reset();
        Login();
    }
    void PayIntoCard(int times) {
        // A failed assertion leaves only this helper; the calling test runs on and fails later on
        // its own checks.
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(
                Post(sdk::FrameConst::ServerHost() + "/api/game/withdraw/apply",
                     R"({"amount": 1, "businessCode": "GOLD_COIN", "id": 1, "withdrawType": "CreditCard"})")
                    ["code"],
                0);
    }
    // Waits for the view only, so bills may still be on their way when it returns. The outcome of
    // the wait is not checked here: after a timeout the second lookup gives null, which the tests
    // assert on.
    sdk::LumoCreditCardView* Open() {
        sdk::LumoCreditCardView::ShowView();
        StepUntil([&] {
            engine::GameObject* go = ShownView(SceneCommonType::CreditCard);
            auto* v = go ? go->GetComponent<sdk::LumoCreditCardView>() : nullptr;
            return v != nullptr;
        });
        engine::GameObject* go = ShownView(SceneCommonType::CreditCard);
        return go ? go->GetComponent<sdk::LumoCreditCardView>() : nullptr;
    }
    // A label that is not wired up gives a text that no check expects, so the test fails on a
    // comparison and does not crash.
    std::string Label(engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    // Wheel turns over the list until it rests at its bottom.
    void WheelToBottom(sdk::LumoCreditCardView* view) {
        engine::RectTransform* list = view->billGrid->rectTransform();
        auto* canvas = list->gameObject()->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        // Scroll events go to what lies under the pointer, so the list's centre is taken from its
        // own space to the world and then to the screen.
        const engine::Vec2 at = canvas->WorldToScreen(list->TransformPoint(list->rect().center()));
        // One turn per frame for 60 frames, then 30 more for the list to come to rest: 90 frames
        // per call.
        for (int i = 0; i < 60; ++i) {
            engine::Input::PushPointer({0, engine::PointerPhase::Scroll, at, {0, -60}});
            Step(1);
        }
        Step(30);
    }
};

TEST_F(CreditCardFlow, BeforeTheCardExistsOneReviewLineDatedTheFirstOpening) {
    sdk::LumoCreditCardView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    EXPECT_FALSE(sdk::LumoCreditCardView::creditCardInfo.has_value());
    // The sandbox answers with code 201 while there is no card, and the card info stays unset.
    EXPECT_TRUE(Logged("\"code\":201"));
    ASSERT_EQ(view->rows().size(), 1u);
    const std::string first = engine::Settings::GetString(sdk::LumoCreditCardView::kCreateTimeKey);
    // Ten characters are a full date such as 2025/12/31; the opening itself has stored it in the
    // settings.
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(view->rows()[0].date, first);
    EXPECT_EQ(view->rows()[0].amount, "under review\u2026");
    // The review line is made without asking the server for bills.
    EXPECT_EQ(Requests("/api/withdraw_account/creditCardBill"), 0);
    // The card number does nothing in this state.
    view->OnCardNumberClick();
    EXPECT_EQ(ToastText(), "");
    view->CloseView();
    Step(2);

    // A later opening keeps the date of the first one.
    engine::Settings::SetString(sdk::LumoCreditCardView::kCreateTimeKey, "2025/12/31");
    view = Open();
    ASSERT_NE(view, nullptr);
    // The stored date was replaced by an older one above. With today's date, a view that wrongly
    // stored the date anew would pass as well.
    EXPECT_EQ(view->rows()[0].date, "2025/12/31");
}

TEST_F(CreditCardFlow, PagesOfBillsLoadAtTheBottomUntilTheLastShortPage) {
    // With 20 bills to a page this makes pages of 20, 20 and 5, so the last one is short.
    PayIntoCard(45);
    sdk::LumoCreditCardView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    ASSERT_TRUE(sdk::LumoCreditCardView::creditCardInfo.has_value());
    ASSERT_TRUE(StepUntil([&] { return view->rows().size() == 20; })) << LogText();
    EXPECT_EQ(Label(view->labBalance), "45.00");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the digits open.
    EXPECT_EQ(Label(view->labCVV).rfind("CVV2: ", 0), 0u);
    EXPECT_EQ(Label(view->labDeadLine).rfind("DEADLINE: ", 0), 0u);
    // 01/01 is what an unreadable date would give, so this shows that the card's date was
    // understood.
    EXPECT_NE(Label(view->labDeadLine), "DEADLINE: 01/01");
    EXPECT_EQ(view->rows()[0].amount, "+$1.00 usd");
    EXPECT_EQ(view->rows()[0].date.size(), 10u);
    EXPECT_TRUE(view->hasNextPage());
    // The counter already points at the page to fetch next.
    EXPECT_EQ(view->billPage(), 2);

    WheelToBottom(view);
    ASSERT_TRUE(StepUntil([&] { return view->rows().size() == 40; })) << LogText();
    WheelToBottom(view);
    ASSERT_TRUE(StepUntil([&] { return view->rows().size() == 45; })) << LogText();
    // The third page brought 5 bills, fewer than 20, which ends the paging.
    EXPECT_FALSE(view->hasNextPage());
    WheelToBottom(view);
    EXPECT_TRUE(Logged("信用卡流水没有下一页"));
    // Three pages, three requests: the last turn to the bottom logged that there is no next page
    // and sent nothing.
    EXPECT_EQ(Requests("/api/withdraw_account/creditCardBill"), 3);
    // The list never built more than its window: the visible rows plus one.
    const sdk::LumoScrollGridVertical* grid = view->billGrid;
    // Cells are reused as the list scrolls. With 6 visible rows of one column, for example, at
    // most 7 cells may exist for the 45 bills.
    EXPECT_LE(int(grid->cellList.size()), (grid->row + 1) * grid->col);
    EXPECT_LT(grid->cellList.size(), 20u);

    view->OnCardNumberClick();
    EXPECT_EQ(ToastText(), "Copied");
    // With a card present the same click that did nothing in the review state copies the number.
    EXPECT_EQ(engine::Device::GetClipboard(), sdk::LumoCreditCardView::creditCardInfo->cardNumber);
}

}  // namespace
}  // namespace cashout_test
