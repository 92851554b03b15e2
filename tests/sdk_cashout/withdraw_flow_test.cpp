// The withdrawal road against the sandbox server: e-mail payouts (a currency other than rupiah and
// dollars), OVO and DANA binding (rupiah), the credit card road (dollars), every refusal code, the
// transport error, double presses and views closed mid-request. Orders are new-user envelopes,
// booked on the server before each test.
#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_cashout/cashout_fixture.h"

namespace cashout_test {
namespace {

using nlohmann::json;
using sdk::SceneCommonType;

constexpr const char* kApply = "/api/game/withdraw/apply";
constexpr const char* kBind = "/api/withdraw_account/bind";
constexpr const char* kBindEmail = "/api/account/bindEmail";
// The toasts are compared whole with ToastText(), so line breaks, spelling and punctuation have to
// match what the view shows.
constexpr const char* kSuccess = "Withdraw successfully. Please wait for payment.";
constexpr const char* kEmailFail = "Failed to fill in email. Please check.";
constexpr const char* kNetwork = "Network error.\nPlease check that your network connection is working.";
// Shared by several cases: codes 103, 105 and 106 and the invite order without an open tier show
// this same text.
constexpr const char* kLimit = "Daily withdrawal chance has used up,\nplease come back tomorrow ~";
constexpr const char* kTotalLimit = "Number of withdrwals of the accout has reached the limit";
constexpr const char* kFailed = "Failed to withdraw. Please check.";
constexpr const char* kBindLimit = "Number of accounts bound has exceeded the limit";

// The country picks the road: BR leads to the e-mail pages, ID to the wallet pages and US to the
// credit card without a view. A test sets country and extraPatch, calls Start, builds an order and
// opens it.
class WithdrawFlow : public CashoutTest {
protected:
    std::string country = "BR";
    std::string extraPatch = "{}";
    // A merge patch joins objects member by member, so the country is added next to whatever
    // extraPatch holds. A defaultCountry given in extraPatch would be overwritten by the country
    // field.
    std::string ServerPatch() const override {
        json patch = json::parse(extraPatch);
        patch.merge_patch({{"account", {{"defaultCountry", country}}}});
        return patch.dump();
    }
    // Left empty so that a test can choose its country and patch before Start brings the server
    // up.
    void SetUp() override {}
    // Starts the fixture for the chosen country and logs in.
    void Start() {
        CashoutTest::SetUp();
        Login();
    }

    // A new-user envelope order: the envelope is booked and the tier read from the list.
    sdk::LumoWithdrawInfo EnvelopeOrder() {
        // The novice task hands over the channel the envelope names.
        const json envelope = Post(sdk::FrameConst::ServerHost() + "/api/new_user_envelope", "");
        bool done = false;
        sdk::LumoWithdrawInfo info;
        info.type = sdk::LumoWithdrawType::new_user_envelope;
        info.withdrawType = envelope["data"].value("withdrawType", "");
        sdk::LumoWithdrawUtils::GetWithDrawList(
            [&](const std::vector<sdk::HVData_WithdrawInfo>& list) {
                for (const auto& b : list)
                    if (b.businessCode == "new_user_envelope" && !b.amounts.empty()) {
                        info.amount = b.amounts[0].amount;
                        info.id = b.amounts[0].id;
                    }
                done = true;
            },
            [&](const std::string&) { done = true; });
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and does not compile
        // in a function that returns one. The callbacks write to locals, so the wait has to come
        // before the return.
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return info;
    }

    // Opens the view (or the direct road) for an order; counts the successes.
    void Open(const sdk::LumoWithdrawInfo& info) {
        sdk::LumoWithdrawView::ShowView(info, [this] { ++successes; });
        // The result of this bounded wait is dropped, so a view that does not appear is no failure
        // here; callers check View() themselves.
        StepUntil([&] { return View() != nullptr; }, 120);
    }
    sdk::LumoWithdrawView* View() {
        engine::GameObject* go = ShownView(SceneCommonType::Withdraw);
        return go ? go->GetComponent<sdk::LumoWithdrawView>() : nullptr;
    }
    engine::GameObject* Part(const std::string& path) { return ViewPart(SceneCommonType::Withdraw, path); }
    // A page shows when it is active and its panel is not scaled to nothing.
    bool Active(const std::string& path) {
        engine::GameObject* go = Part(path);
        engine::GameObject* panel = Part(path.substr(0, path.find('/')));
        return go && panel && go->activeInHierarchy() && panel->transform()->localScale().x > 0;
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    void Type(const std::string& field, const std::string& text) {
        engine::GameObject* go = Part(field);
        ASSERT_NE(go, nullptr) << field;
        go->GetComponent<engine::ui::InputField>()->SetText(text);
    }
    std::string Field(const std::string& field) {
        engine::GameObject* go = Part(field);
        return go ? go->GetComponent<engine::ui::InputField>()->text() : "<none>";
    }
    // Waits until the view is gone and the order's answer has arrived.
    void WaitForEnd() {
        // Both conditions are needed: the view closing and the order being answered are separate
        // events, and the tests read toasts and counts right after this returns.
        ASSERT_TRUE(StepUntil([&] { return !sdk::WithdrawInFlight() && View() == nullptr; })) << LogText();
    }
    // Asks the server itself, so a test can check what was stored and not just what was sent.
    json Accounts() { return Post(sdk::FrameConst::PayServerHost() + "/api/withdraw_account", "")["data"]; }
    int successes = 0;

    static constexpr const char* kEmailInput = "emailContent/inputBg/emailInput";
    static constexpr const char* kEmailOk = "emailContent/inputBg/btn_ok";
    static constexpr const char* kEmailSend = "emailContent/sendBg/btn_send";
    static constexpr const char* kEmailBack = "emailContent/sendBg/btn_back";
    static constexpr const char* kAccountInput = "accountContent/accountInputBg/accountInput";
    static constexpr const char* kNameInput = "accountContent/accountInputBg/nameInput";
    static constexpr const char* kAccountOk = "accountContent/accountInputBg/account_btn_ok";
    static constexpr const char* kAccountSend = "accountContent/accountSendBg/account_btn_send";
    static constexpr const char* kAccountBack = "accountContent/accountSendBg/account_btn_back";
    static constexpr const char* kDana = "accountContent/accountInputBg/btn_dana";
};

// ---- E-mail road -------------------------------------------------------------------------------

TEST_F(WithdrawFlow, EmailBadAddressesStayOnTheInputPageAndSendNothing) {
    Start();
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr) << LogText();
    EXPECT_TRUE(Active("emailContent/inputBg"));
    EXPECT_FALSE(Active("accountContent/accountInputBg"));
    // In order: empty, a leading space, an inner space, letters outside ASCII, a domain without a
    // dot, two @ signs, 10240 characters without an @, and angle brackets after a plausible
    // address.
    const std::string bad[] = {
        "",         " player@example.com", "pla yer@example.com",   "plàyer@exämple.com",
        "player@x", "player@@example.com", std::string(10240, 'a'), "a@b.c<script>"};
    for (const std::string& address : bad) {
        Type(kEmailInput, address);
        Tap(Part(kEmailOk));
        EXPECT_EQ(ToastText(), kEmailFail) << address.substr(0, 30);
        EXPECT_TRUE(Active("emailContent/inputBg"));
        EXPECT_EQ(Field(kEmailInput), address) << "the field keeps what was typed";
    }
    // Requests are logged when answered, so a second passes before the counts are read; a request
    // sent by mistake would otherwise still be missing from the log.
    StepSeconds(1);
    EXPECT_EQ(Requests(kBindEmail), 0);
    EXPECT_EQ(Requests(kApply), 0);
}

TEST_F(WithdrawFlow, EmailBindThenApplyOneSecondLaterAndADoublePressSendsOnce) {
    Start();
    const sdk::LumoWithdrawInfo order = EnvelopeOrder();
    Open(order);
    ASSERT_NE(View(), nullptr);
    Type(kEmailInput, "player@example.com");
    Tap(Part(kEmailOk));
    EXPECT_TRUE(Active("emailContent/sendBg"));
    EXPECT_EQ(Part("emailContent/sendBg/emailText")->GetComponent<engine::ui::Text>()->text(),
              "player@example.com");

    // The first press has to mark the view as sending and disable the button at once, which is
    // what stops the second press from sending another bind.
    DoubleTap(Part(kEmailSend));
    EXPECT_TRUE(View()->sending());
    EXPECT_FALSE(Part(kEmailSend)->GetComponent<engine::ui::Button>()->interactable());
    // A request line is logged when its answer arrives.
    ASSERT_TRUE(StepUntil([&] { return Requests(kBindEmail) == 1; }));
    // Compared as raw text, so the spaces after the colons count too.
    EXPECT_EQ(LastBody(kBindEmail), R"({"data": {"email": "player@example.com"}})");
    // The order leaves one second after the bind answer, not sooner.
    StepSeconds(0.8);
    // 0.8 seconds after the bind answer is still inside the one-second pause, so no order may have
    // been logged yet.
    EXPECT_EQ(Requests(kApply), 0);
    WaitForEnd();
    EXPECT_EQ(Requests(kBindEmail), 1);
    EXPECT_EQ(Requests(kApply), 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ToastText(), kSuccess);
    // The address is also kept in the login data on this side; a later order that finds it there
    // opens on the confirm page, as the next test shows.
    EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.email, "player@example.com");
    const json body = json::parse(LastBody(kApply));
    EXPECT_EQ(body["businessCode"], "new_user_envelope");
    EXPECT_EQ(body["id"], order.id);
    EXPECT_DOUBLE_EQ(body["amount"].get<double>(), order.amount);
    // Checked on the raw text because the parsed json object sorts its members by key and forgets
    // the order they were sent in.
    EXPECT_EQ(LastBody(kApply).find("{\"amount\":"), 0u);  // members in the server's order
}

TEST_F(WithdrawFlow, BoundAddressOpensOnTheConfirmPageAndBackCloses) {
    Start();
    // Sets up a player who bound an address earlier: the server gets it through a request, and the
    // login data held here is changed by hand to match.
    Post(sdk::FrameConst::AccountServerHost() + kBindEmail, R"({"data": {"email": "known@example.com"}})");
    sdk::FrameConst::loginInfo->accountDto.email = "known@example.com";
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(Active("emailContent/sendBg"));
    EXPECT_EQ(Part("emailContent/sendBg/emailText")->GetComponent<engine::ui::Text>()->text(),
              "known@example.com");
    // With an address already bound there is no input page to return to, so back closes the view.
    // After typing an address, back leads to the input page instead.
    Tap(Part(kEmailBack));
    Step(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(Requests(kApply), 0);
}

TEST_F(WithdrawFlow, TransportErrorShowsTheNetworkToastAndKeepsTheInput) {
    Start();
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    Type(kEmailInput, "player@example.com");
    Tap(Part(kEmailOk));
    // The server goes away after the address was accepted locally, so the bind request is the one
    // that fails.
    server.reset();  // the server goes away
    Tap(Part(kEmailSend));
    // Waits for sending to end with the view still there: a failed bind keeps the page open for
    // another try, so WaitForEnd would not finish.
    ASSERT_TRUE(StepUntil([&] { return View() && !View()->sending(); })) << LogText();
    EXPECT_EQ(ToastText(), kNetwork);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Logged("发送邮箱失败"));
    // The send button works again, and back shows the address still typed.
    EXPECT_TRUE(Part(kEmailSend)->GetComponent<engine::ui::Button>()->interactable());
    Tap(Part(kEmailBack));
    EXPECT_TRUE(Active("emailContent/inputBg"));
    EXPECT_EQ(Field(kEmailInput), "player@example.com");
}

TEST_F(WithdrawFlow, ApplyTransportErrorShowsTheNetworkToastAndPaysNothing) {
    Start();
    Post(sdk::FrameConst::AccountServerHost() + kBindEmail, R"({"data": {"email": "known@example.com"}})");
    sdk::FrameConst::loginInfo->accountDto.email = "known@example.com";
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    // The address is already bound, so the step that fails here is the order itself. Unlike a
    // failed bind it closes the view, which is why WaitForEnd fits.
    server.reset();
    Tap(Part(kEmailSend));
    WaitForEnd();
    EXPECT_EQ(ToastText(), kNetwork);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Logged("提现失败"));
}

TEST_F(WithdrawFlow, ViewClosedMidRequestSendsNoOrder) {
    Start();
    Post(sdk::FrameConst::AccountServerHost() + kBindEmail, R"({"data": {"email": "known@example.com"}})");
    sdk::FrameConst::loginInfo->accountDto.email = "known@example.com";
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    Tap(Part(kEmailSend));
    // Destroyed right after the press, with no step between, so the order has not left yet.
    sdk::SDKUIManager::Instance().DestroyView(SceneCommonType::Withdraw);
    // Two seconds outlast the one-second pause before an order, so a late one would show in the
    // count.
    StepSeconds(2);
    // The mark must drop even though no answer is coming; ShowView treats an order in flight as a
    // reason to ignore a further press.
    EXPECT_FALSE(sdk::WithdrawInFlight());
    EXPECT_EQ(Requests(kApply), 0);
    EXPECT_EQ(successes, 0);
}

// ---- Refusals of the apply step ----------------------------------------------------------------

struct Refusal {
    const char* name;
    const char* envelopePatch;  // the new-user envelope business
    int code;
    const char* toast;
};

class WithdrawRefusal : public WithdrawFlow, public ::testing::WithParamInterface<Refusal> {};

// The first order is paid; the second is refused with the case's code.
TEST_P(WithdrawRefusal, SecondOrderShowsItsToast) {
    // The opening text leaves three braces open and the last piece closes them: {"reuse": "once"}
    // becomes {"withdraw": {"businesses": {"new_user_envelope": {"reuse": "once"}}}}. It has to be
    // set before Start, which hands the patch to the server.
    extraPatch = std::string(R"({"withdraw": {"businesses": {"new_user_envelope": )") +
                 GetParam().envelopePatch + "}}}";
    Start();
    Post(sdk::FrameConst::AccountServerHost() + kBindEmail, R"({"data": {"email": "known@example.com"}})");
    sdk::FrameConst::loginInfo->accountDto.email = "known@example.com";
    // The same order is opened twice, so both attempts name the same tier; the TierUsed case
    // depends on that.
    const sdk::LumoWithdrawInfo order = EnvelopeOrder();
    // Code 105 refuses an amount below the minimum, so even the first order cannot be paid. That
    // case skips the paid order and expects 0 successes; the others expect the 1 from the first
    // order.
    if (GetParam().code != 105) {
        Open(order);
        Tap(Part(kEmailSend));
        WaitForEnd();
        ASSERT_EQ(successes, 1) << LogText();
    }
    Open(order);
    ASSERT_NE(View(), nullptr);
    Tap(Part(kEmailSend));
    WaitForEnd();
    EXPECT_EQ(successes, GetParam().code != 105 ? 1 : 0);
    EXPECT_EQ(ToastText(), GetParam().toast);
    EXPECT_TRUE(Logged("提现失败"));
    EXPECT_TRUE(Logged("\"code\":" + std::to_string(GetParam().code))) << LogText();
}

// Each patch leaves one rule to refuse the order. The cases with "reuse": "none" keep a used tier
// open, so that the daily limit, total limit or balance answers and not code 106. In AboveBalance
// the first payment has used up the envelope.
INSTANTIATE_TEST_SUITE_P(
    Codes, WithdrawRefusal,
    ::testing::Values(Refusal{"TierUsed", R"({"reuse": "once"})", 106, kLimit},
                      Refusal{"DailyLimit", R"({"reuse": "none", "dailyLimit": 1})", 103, kLimit},
                      Refusal{"TotalLimit", R"({"reuse": "none", "totalLimit": 1})", 104, kTotalLimit},
                      Refusal{"BelowMinimum", R"({"minAmount": 5})", 105, kLimit},
                      Refusal{"AboveBalance", R"({"reuse": "none"})", 102, kFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rupiah: e-wallet binding ------------------------------------------------------------------

TEST_F(WithdrawFlow, RupiahBadAccountsAndNamesAreRefusedWithoutARequest) {
    country = "ID";
    Start();
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(Active("accountContent/accountInputBg"));
    // OVO is the wallet chosen when nothing is bound and no wallet was tapped.
    EXPECT_EQ(View()->currentAccount().withdrawType, "OVO");
    struct Input {
        std::string number, name, toast;
    };
    // Each row has one bad field, so its toast shows which check refused it. The numbers are
    // empty, start with 07, are too short, are far too long or use full-width digits; the names
    // are too short, contain a digit, contain an accented letter or are far too long.
    const Input inputs[] = {
        {"", "Budi Santoso", "Invalid Account format"},
        {"0712345678", "Budi Santoso", "Invalid Account format"},
        {"08123", "Budi Santoso", "Invalid Account format"},
        {std::string(10240, '8'), "Budi Santoso", "Invalid Account format"},
        {"08１２３４５６７８", "Budi Santoso", "Invalid Account format"},
        {"0812345678", "Bu", "Invalid Name format"},
        {"0812345678", "Budi 2", "Invalid Name format"},
        {"0812345678", "Bùdi", "Invalid Name format"},
        {"0812345678", std::string(10240, 'a'), "Invalid Name format"},
    };
    for (const Input& in : inputs) {
        Type(kAccountInput, in.number);
        Type(kNameInput, in.name);
        Tap(Part(kAccountOk));
        EXPECT_EQ(ToastText(), in.toast) << in.number.substr(0, 20) << " / " << in.name.substr(0, 20);
        EXPECT_TRUE(Active("accountContent/accountInputBg"));
        // Neither field may be cleared or corrected by a refusal, whichever of the two was at
        // fault.
        EXPECT_EQ(Field(kAccountInput), in.number);
        EXPECT_EQ(Field(kNameInput), in.name);
    }
    StepSeconds(1);
    EXPECT_EQ(Requests(kBind), 0);
    EXPECT_EQ(Requests(kApply), 0);
}

// typed is what goes into the field and what the confirm page shows; bound is the number the
// server has to receive and store.
struct Channel {
    const char* name;
    bool tapDana;
    const char* typed;
    const char* bound;
};

class WalletBinding : public WithdrawFlow, public ::testing::WithParamInterface<Channel> {};

TEST_P(WalletBinding, BindsThenPays) {
    country = "ID";
    Start();
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    // OVO is already selected, so just the DANA cases need a tap.
    if (GetParam().tapDana) Tap(Part(kDana));
    // The added spaces check the trimming: two before and one after have to be gone on the confirm
    // page.
    Type(kAccountInput, std::string("  ") + GetParam().typed + " ");
    Type(kNameInput, "Budi Santoso");
    Tap(Part(kAccountOk));
    ASSERT_TRUE(Active("accountContent/accountSendBg"));
    EXPECT_EQ(Part("accountContent/accountSendBg/accountText")->GetComponent<engine::ui::Text>()->text(),
              GetParam().typed);
    DoubleTap(Part(kAccountSend));
    WaitForEnd();
    EXPECT_EQ(Requests(kBind), 1);
    EXPECT_EQ(Requests(kApply), 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ToastText(), kSuccess);
    const json bind = json::parse(LastBody(kBind));
    // DANA numbers are sent with a leading 0, so 812345678 becomes 0812345678 while 081234567
    // stays as it is. OVO sends 812345678 unchanged.
    EXPECT_EQ(bind["exts"]["payeeAccount"], GetParam().bound);
    EXPECT_EQ(bind["withdrawType"], GetParam().name);
    EXPECT_EQ(json::parse(LastBody(kApply))["withdrawType"], GetParam().name);
    const json accounts = Accounts();
    // One stored account after a double press confirms on the server what the request count says.
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]["exts"]["payeeAccount"], GetParam().bound);
}

// The typed number is part of the test name because DANA occurs twice and names within a suite
// have to be unique: DANA_812345678 and DANA_081234567.
INSTANTIATE_TEST_SUITE_P(Channels, WalletBinding,
                         ::testing::Values(Channel{"OVO", false, "812345678", "812345678"},
                                           Channel{"DANA", true, "812345678", "0812345678"},
                                           Channel{"DANA", true, "081234567", "081234567"}),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + info.param.typed;
                         });

TEST_F(WithdrawFlow, RupiahBoundAccountSkipsTheBindRequest) {
    country = "ID";
    Start();
    // Bound before the view opens, so the view finds the account, starts on the confirm page and
    // selects DANA instead of OVO.
    Post(sdk::FrameConst::PayServerHost() + kBind,
         R"({"exts": {"payeeAccount": "0898765432", "payeeName": "Siti"}, "withdrawType": "DANA"})");
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(Active("accountContent/accountSendBg"));
    EXPECT_TRUE(View()->currentIsBound());
    EXPECT_EQ(Part("accountContent/accountSendBg/accountText")->GetComponent<engine::ui::Text>()->text(),
              "0898765432");
    Tap(Part(kAccountSend));
    WaitForEnd();
    EXPECT_EQ(Requests(kBind), 1);  // only the test's own
    EXPECT_EQ(json::parse(LastBody(kApply))["withdrawType"], "DANA");
    EXPECT_EQ(successes, 1);
}

TEST_F(WithdrawFlow, RupiahBindLimitShowsItsToastAndBackKeepsTheInput) {
    country = "ID";
    // A limit of 0 makes the server refuse the very first bind.
    extraPatch = R"({"withdraw": {"bindLimit": 0}})";
    Start();
    Open(EnvelopeOrder());
    ASSERT_NE(View(), nullptr);
    Tap(Part(kDana));
    Type(kAccountInput, "812345678");
    Type(kNameInput, "Budi Santoso");
    Tap(Part(kAccountOk));
    Tap(Part(kAccountSend));
    // A refused bind leaves the view open, so this waits for sending to end and not for the view
    // to close.
    ASSERT_TRUE(StepUntil([&] { return View() && !View()->sending(); }));
    EXPECT_EQ(ToastText(), kBindLimit);
    EXPECT_TRUE(Logged("绑定提现信息失败"));
    EXPECT_TRUE(Active("accountContent/accountSendBg"));
    EXPECT_EQ(Requests(kApply), 0);
    Tap(Part(kAccountBack));
    EXPECT_TRUE(Active("accountContent/accountInputBg"));
    EXPECT_EQ(Field(kAccountInput), "812345678");
    EXPECT_EQ(Field(kNameInput), "Budi Santoso");
    // Back has to keep the chosen wallet as well as the text; falling back to OVO would bind the
    // number to the wrong one.
    EXPECT_EQ(View()->currentAccount().withdrawType, "DANA");
}

// ---- Dollars: straight to the credit card ------------------------------------------------------

TEST_F(WithdrawFlow, DollarOrdersGoToTheCreditCardWithoutAView) {
    country = "US";
    Start();
    const sdk::LumoWithdrawInfo order = EnvelopeOrder();
    sdk::LumoWithdrawView::ShowView(order, [this] { ++successes; });
    // Called before any step, so the first order is still in flight. This call is ignored whole:
    // one request goes out and one callback runs.
    sdk::LumoWithdrawView::ShowView(order, [this] { ++successes; });  // a second press meanwhile
    EXPECT_EQ(View(), nullptr);
    // There is no view to wait for on this road, so the in-flight mark alone tells when the order
    // is done.
    ASSERT_TRUE(StepUntil([&] { return !sdk::WithdrawInFlight(); }));
    EXPECT_EQ(Requests(kApply), 1);
    EXPECT_EQ(json::parse(LastBody(kApply))["withdrawType"], "CreditCard");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ToastText(), kSuccess);
    EXPECT_EQ(Post(sdk::FrameConst::PayServerHost() + "/api/withdraw_account/creditCardInfo", "")["code"], 0);
}

// ---- Invite-task orders: the amount comes from the list ----------------------------------------

TEST_F(WithdrawFlow, InviteOrderWithoutAnOpenTierShowsTheLimitToast) {
    Start();
    // Amount and id are left unset; on this road ShowView asks for the list and looks for an open
    // tier.
    sdk::LumoWithdrawInfo info;
    info.type = sdk::LumoWithdrawType::invitation;
    sdk::LumoWithdrawView::ShowView(info, [this] { ++successes; });
    // Waits for the toast together with the list request, since the toast follows from the list's
    // answer.
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/game/withdraw/list") == 1 && ToastText() == kLimit; }));
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(Requests(kApply), 0);
}

}  // namespace
}  // namespace cashout_test
