// The sign-in from the login to the settlement: it opens by itself after login, claims once, refuses
// a second claim the same day, and opens again once the sandbox's UTC+8 day has rolled over; bad
// server records open nothing.
#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "engine/ui/text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/features/sign_in/lumo_sign_in_view.h"
#include "sdk/features/sign_in/sign_in_model.h"
#include "sdk/features/sign_in/sign_in_module.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

// 2024-03-01 23:00:00 UTC+8: an hour before the sandbox's midnight.
constexpr int64_t kLateMs = 1709305200000;
constexpr int64_t kHourMs = 3600 * 1000;

// The server's day is driven by serverNow. Tests add hours to it and then call Open(), which asks
// the server again; moving the clock alone changes nothing on screen.
class SignInFlowTest : public BoxesTest {
protected:
    // Atomic because the server's clock function reads it while the test writes it, possibly from
    // another thread.
    std::atomic<int64_t> serverNow{kLateMs};
    // Hands out a function and not a number: it reads serverNow on each call, so a later += moves
    // the running server's day without a restart. It captures this, so the fixture has to outlive
    // the server.
    std::function<int64_t()> ServerClock() const override {
        return [this] { return serverNow.load(); };
    }
    // The offline box is kept from opening by itself, so that after the login the calendar is the
    // view the tests wait for.
    void SetUp() override {
        BoxesTest::SetUp();
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = true;
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    }
    int StartsSent() const {
        return CountLogged("/api/game/start ,参数={\"data\":{\"gameCode\":\"Checkin\"}}");
    }
    // Opens the calendar the way the game does and waits for the server's answer.
    void Open(const sdk::ListenerPtr& listener = nullptr) {
        // Waits for exactly one further request and for the loading cover to go, so both a missing
        // and a doubled request fail here. A failed ASSERT only leaves this helper and the calling
        // test goes on, which is why callers check View() themselves afterwards.
        const int before = StartsSent();
        sdk::OpenSignIn(listener);
        ASSERT_TRUE(StepUntil([&] {
            return StartsSent() == before + 1 && !sdk::SDKUIManager::Instance().IsShow(SceneType::Loading);
        }));
        Step(2);
    }
    // Null when the calendar isn't shown. Some conditions test it before they use it, as the view
    // can be gone between two steps.
    sdk::LumoSignInView* View() {
        engine::GameObject* go = ShownView(SceneType::SignIn);
        return go ? go->GetComponent<sdk::LumoSignInView>() : nullptr;
    }
    // A missing part counts as inactive. A mistyped path therefore reads as false and doesn't fail
    // by itself; in Slot, three missing parts would read as "later".
    bool Active(const std::string& path) {
        engine::GameObject* part = ViewPart(SceneType::SignIn, path);
        return part && part->activeSelf();
    }
    // The state of one slot (day 1..7) as a player sees it: "open", "done" or "later".
    std::string Slot(int day) {
        const std::string item = "Root/ItemLayout/item" + std::to_string(day) + "/";
        const bool mask = Active(item + "mask"), tick = Active(item + "signed"),
                   frame = Active(item + "signFrame");
        // Each state needs all three parts to agree: the frame alone is "open", mask and tick
        // without the frame are "done", and none of them is "later".
        if (frame && !mask && !tick) return "open";
        if (mask && tick && !frame) return "done";
        if (!mask && !tick && !frame) return "later";
        // No test expects this value, so a contradictory slot, such as a frame together with a
        // tick, fails the comparison instead of passing as one of the real states.
        return "mixed";
    }
    // Counts the finish requests before the tap, so it works for the second and later claims as
    // well. It then waits for the view to be unlocked, because a locked calendar refuses to close
    // and the tests close it straight after claiming.
    void Claim() {
        const size_t finished = FinishedCodes().size();
        Tap(ViewPart(SceneType::SignIn, "Root/cliamBtn_click"));
        ASSERT_TRUE(StepUntil([&] { return FinishedCodes().size() == finished + 1; })) << LogText();
        ASSERT_TRUE(StepUntil([&] { return View() && !View()->isLockView; })) << LogText();
    }
};

TEST_F(SignInFlowTest, OpensAfterLoginClaimsOnceAndOpensAgainTheNextSandboxDay) {
    Login();
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
    EXPECT_TRUE(Logged("上报事件：page_show 属性：{\"page_name\":\"check-in\"}"));
    Step(30);
    EXPECT_EQ(Slot(1), "open");
    for (int day = 2; day <= 7; ++day) EXPECT_EQ(Slot(day), "later") << day;
    EXPECT_TRUE(Active("Root/cliamBtn_click"));
    // Day 3 stands for the slots whose day is shown as text; the image in the same place has to be
    // hidden, or both would be drawn.
    EXPECT_EQ(ViewPart(SceneType::SignIn, "Root/ItemLayout/item3/day/Text")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "Day 3");
    EXPECT_FALSE(Active("Root/ItemLayout/item3/day/Image"));

    Claim();
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Checkin"}));
    ASSERT_NE(ShownView(SceneType::Settlement), nullptr) << "the day's prize is paid through the settlement";
    ASSERT_TRUE(sdk::SettlementModel::data && sdk::SettlementModel::data->award);
    // The first day's prize is entry 0 of the awards, so the settlement must show the amount the
    // calendar promised.
    EXPECT_EQ(sdk::SettlementModel::data->award->amount,
              sdk::SignInModel::Instance().config.awards[0].amount);
    EXPECT_FALSE(balances.empty()) << "the new balance reaches the game";
    EXPECT_EQ(Slot(1), "done");
    EXPECT_FALSE(Active("Root/cliamBtn_click")) << "claimed: no claim button";

    // A second claim the same day asks nothing and says why.
    View()->Claim();
    Step(2);
    // Still one finish request: the second claim was turned down on the client, before any call to
    // the server.
    EXPECT_EQ(FinishedCodes().size(), 1u);
    ASSERT_NE(ShownView(SceneType::Toast), nullptr);
    EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(), "Today is Already sign");
    // Both views are closed before the clock moves, so that a View() found later can only come
    // from the new opening.
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
    View()->Close();
    Step(2);
    EXPECT_EQ(View(), nullptr);

    // Later the same sandbox day the automatic opening shows nothing.
    serverNow += kHourMs / 2;
    // The sandbox's clock now stands at 23:30 of the same day. The request is still sent, and it
    // is the record in the answer that keeps the calendar shut.
    Open();
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(Logged("今天已经签到或达到签到上限"));

    // Past the UTC+8 midnight the next slot is open.
    serverNow += kHourMs / 2;
    // The second half hour brings the clock to exactly 00:00 in UTC+8, so the first millisecond of
    // the new day already counts as the next day.
    Open();
    ASSERT_NE(View(), nullptr) << LogText();
    Step(30);
    EXPECT_EQ(Slot(1), "done");
    EXPECT_EQ(Slot(2), "open");
    Claim();
    EXPECT_EQ(Slot(2), "done");
    EXPECT_EQ(FinishedCodes().size(), 2u);
}

TEST_F(SignInFlowTest, TheSeventhDayEndsTheCycle) {
    Login();
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; }));
    for (int day = 1; day <= 7; ++day) {
        // Day 1 uses the calendar that opened with the login. Each later day moves the clock by 24
        // hours, from 23:00 to 23:00, so every pass lands on a new sandbox day with none skipped.
        if (day > 1) {
            serverNow += 24 * kHourMs;
            Open();
            ASSERT_NE(View(), nullptr) << "day " << day << "\n" << LogText();
        }
        Step(30);
        ASSERT_EQ(Slot(day), "open") << day;
        Claim();
        // The settlement and the calendar are both removed, so the next pass starts without views
        // left over from this one.
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
        View()->Close();
        Step(2);
    }
    // The calendar opened by hand without the limit rule shows the whole week claimed.
    sdk::SignInModel::Instance().Show(false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; }));
    Step(30);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(Slot(day), "done") << day;
    EXPECT_FALSE(Active("Root/cliamBtn_click"));
    View()->Close();
    Step(2);
    // The week is only replaced once another day begins; just above, on the seventh day itself,
    // all seven slots still read "done".
    serverNow += 24 * kHourMs;
    Open();
    ASSERT_NE(View(), nullptr);
    Step(30);
    EXPECT_EQ(Slot(1), "open") << "a new cycle";
    // The last slot is checked as well as the first, since a reset that touched only slot 1 would
    // leave the old tick on day 7.
    EXPECT_EQ(Slot(7), "later");
}

// The view's states for records the server could send, the seventh-day limit included.
TEST_F(SignInFlowTest, SlotsFollowTheRecord) {
    struct Case {
        int currentDay, checkedToday;
        std::vector<std::string> slots;
        bool claimButton;
    };
    // currentDay counts the days claimed before today, and checkedToday adds today's. With 3 and
    // 0, slots 1 to 3 are done and slot 4 is open; with 3 and 1, slot 4 is done too and the button
    // is gone. 6 with 1 and 7 with 0 both show a full week without a button.
    const std::vector<Case> cases = {
        {0, 0, {"open", "later", "later", "later", "later", "later", "later"}, true},
        {3, 0, {"done", "done", "done", "open", "later", "later", "later"}, true},
        {3, 1, {"done", "done", "done", "done", "later", "later", "later"}, false},
        {6, 1, {"done", "done", "done", "done", "done", "done", "done"}, false},
        {7, 0, {"done", "done", "done", "done", "done", "done", "done"}, false},
    };
    Login();
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; }));
    Step(30);
    for (const Case& c : cases) {
        // The record is written straight into the model and the open view is redrawn with
        // ShowDays(), without a request. That way each row is reached directly, without playing
        // through the days before it.
        sdk::SignInModel::Instance().config.currentDay = c.currentDay;
        sdk::SignInModel::Instance().config.checkedToday = c.checkedToday;
        View()->ShowDays();
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(Slot(day), c.slots[size_t(day - 1)])
                << c.currentDay << "/" << c.checkedToday << " day " << day;
        EXPECT_EQ(Active("Root/cliamBtn_click"), c.claimButton) << c.currentDay << "/" << c.checkedToday;
    }
}

TEST_F(SignInFlowTest, OpenedTwiceBeforeTheAnswerItAsksOnceAndShowsOnce) {
    // Switched off before the login, as the automatic opening would send a request of its own and
    // upset the counts below.
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
    Login();
    auto first = std::make_shared<RecordingListener>(), second = std::make_shared<RecordingListener>();
    sdk::OpenSignIn(first);
    // Comes before the answer to the first call, so no view exists yet and the request under way
    // is what has to hold it back.
    sdk::OpenSignIn(second);
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
    // Waits until no request is left in flight; otherwise a second one could still arrive after
    // the counts were compared.
    ASSERT_TRUE(StepUntil([] { return engine::net::HttpClient::Shared().InFlight() == 0; }));
    Step(30);
    EXPECT_EQ(StartsSent(), 1);
    EXPECT_EQ(CountLogged("上报事件：page_show 属性：{\"page_name\":\"check-in\"}"), 1);
    // The listener of the first call gets both events in this order, and the one of the dropped
    // call gets none, not even a notice that it was dropped.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
    EXPECT_TRUE(second->calls.empty());

    // Closed, it opens again.
    View()->Close();
    Step(2);
    ASSERT_EQ(View(), nullptr);
    Open();
    EXPECT_NE(View(), nullptr);
}

TEST_F(SignInFlowTest, TheBackKeyClosesTheCalendarWithTheReportOfItsCloseButton) {
    Login();
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
    Step(30);
    const std::string quit = "上报事件：page_quit_click 属性：{\"page_name\":\"check-in\"}";
    View()->isLockView = true;  // a claim under way
    // True although nothing closes: the locked calendar still takes the key. The result therefore
    // doesn't tell whether a view was closed, and the view itself is checked after it.
    EXPECT_TRUE(sdk::CloseTopView());
    Step(2);
    ASSERT_NE(View(), nullptr) << "the calendar stays while it is locked";
    // The refused attempt must not be reported as a quit either, so the single report counted at
    // the end belongs to the close that worked.
    EXPECT_EQ(CountLogged(quit), 0);
    View()->isLockView = false;
    EXPECT_TRUE(sdk::CloseTopView());
    Step(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(CountLogged(quit), 1);
}

TEST(SignInRecord, DaysOutsideTheCycleAreRefused) {
    // The accepted days are 0 to 7, both ends included, and 7 stands for a finished week. -1, 8
    // and 1000000 are refused, and a checkedToday of 5 is refused even with a valid day.
    const std::vector<std::pair<sdk::HVSignConfig, bool>> cases = {
        {{0, 0, {}}, true},  {{6, 1, {}}, true},        {{7, 0, {}}, true},  {{-1, 0, {}}, false},
        {{8, 0, {}}, false}, {{1000000, 0, {}}, false}, {{2, 5, {}}, false},
    };
    for (const auto& [config, valid] : cases) {
        std::string error;
        EXPECT_EQ(sdk::ValidSignConfig(config, error), valid)
            << config.currentDay << "/" << config.checkedToday;
        EXPECT_EQ(error.empty(), valid) << error;
    }
}

}  // namespace
}  // namespace boxes_test
