// The daily task against the sandbox: the entrance rule, the server's tasks and tiers on screen, one
// claim per task, the refresh after it, the progress after playing the features a task names, and the
// tiers the period's total reaches after an earlier one was withdrawn.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/scratch_card/scratch_card_model.h"
#include "sdk/social/daily_task/daily_task_model.h"
#include "sdk/social/daily_task/lumo_daily_task_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

using sdk::ExtendsSceneType;

// SandboxRequests is asked with the whole path including the service prefix, while the direct
// posts further down append just the "/api/..." part to the host.
constexpr const char* kStart = "/overseas_game_service/api/game/daily_task/start";
constexpr const char* kFinish = "/overseas_game_service/api/game/daily_task/finished";
constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";

class DailyTaskFlowTest : public TasksTest {
protected:
    // Arrays in a merge patch replace the default ones whole, so the test has exactly these three
    // tasks and two tiers. The amounts add up to 3, which means that tier 1 can be reached and
    // tier 5 cannot.
    std::string ServerPatch() const override {
        return R"({"dailyTask": {"days": 7, "tasks": [
                     {"gameCode": "login", "title": "Log in today", "levels": 1, "amount": 2},
                     {"gameCode": "LuckyScratch", "title": "Scratch 2 cards", "levels": 2, "amount": 0.5},
                     {"gameCode": "Openbox__popup", "title": "Open a box", "levels": 1, "amount": 0.5}]},
                   "withdraw": {"businesses": {"daily_task": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 5}]}}}})";
    }
    // Null until the view is both shown and present in the dictionary with a live object, which
    // makes it usable as a condition for StepUntil.
    sdk::social::LumoDailyTaskView* View() {
        auto& ui = sdk::SDKUIManager::Instance();
        if (!ui.IsShow(ExtendsSceneType::DailyTask)) return nullptr;
        auto it = ui.extendsViewDic.find(ExtendsSceneType::DailyTask);
        return it == ui.extendsViewDic.end() || !it->second
                   ? nullptr
                   : it->second->GetComponent<sdk::social::LumoDailyTaskView>();
    }
    void Open(const sdk::ListenerPtr& listener = nullptr) {
        ASSERT_TRUE(sdk::FeatureRegistry::Open(ExtendsSceneType::DailyTask, listener));
        ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
        // The view exists before its rows and markers can be relied on, so some frames pass before
        // a test reads them.
        Step(20);
    }
    // The row the grid shows for task `index` (cells are recycled: found by their index).
    sdk::social::TaskItem* Row(int index) {
        // Returns null when no cell carries the index, which is also the right answer for an empty
        // list.
        std::vector<sdk::social::TaskItem*> rows;
        View()->gameObject()->GetComponentsInChildren<sdk::social::TaskItem>(rows, false);
        for (sdk::social::TaskItem* row : rows) {
            auto* cell = row->gameObject()->GetComponent<sdk::LumoScrollGridCell>();
            if (cell && cell->index() == index) return row;
        }
        return nullptr;
    }
    std::string Label(engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    // A hidden word reads as an empty string, so a task still in progress differs from "Claim" and
    // "Finished".
    std::string Word(sdk::social::TaskItem* row) {
        if (!row->taskBtnText || !row->taskBtnText->activeSelf()) return "";
        return Label(
            row->taskBtnText->transform()->Find("label")->gameObject()->GetComponent<engine::ui::Text>());
    }
    // Status of each tier marker on the bar, as drawn: "open" (withdraw button) or "locked".
    std::vector<std::string> Markers() {
        // The loop starts at 1 because child 0 is not a tier, so tier n sits at child n + 1.
        // "locked" means no more than a hidden button: it covers a tier not yet reached as well as
        // one already withdrawn.
        std::vector<std::string> out;
        engine::Transform* content = View()->lineItemContent;
        for (int i = 1; i < content->childCount(); ++i) {
            engine::GameObject* go = content->GetChild(i)->gameObject();
            // Destroyed objects stay in the hierarchy until the destruction is carried out.
            // Without this check, a refresh could make the old and the new markers count together.
            if (go->IsPendingDestroy()) continue;
            auto* item = go->GetComponent<sdk::social::LineItem>();
            out.push_back(item->btn->gameObject()->activeSelf() ? "open" : "locked");
        }
        return out;
    }
    // Reports a finished round straight to the feature's model, without playing it on screen.
    // Scenes other than ScratchCard go to the pop-up box model. Both callbacks set done, so a
    // refusal ends the wait too and shows up later as a task that did not advance.
    void PlayOnce(sdk::SceneType scene) {
        bool done = false;
        if (scene == sdk::SceneType::ScratchCard) {
            auto& m = sdk::ScratchCardModel::Instance();
            m.sceneType = scene;
            m.ReqFinished([&] { done = true; }, [&] { done = true; });
        } else {
            auto& m = sdk::PopupBoxModel::Instance();
            m.sceneType = scene;
            m.ReqFinished([&] { done = true; }, [&] { done = true; });
        }
        ASSERT_TRUE(StepUntil([&] { return done; })) << LogText();
        // Finishing a round may leave these views open, and they would cover the daily task screen
        // and catch its taps.
        for (auto type : {sdk::SceneType::Settlement, sdk::SceneType::ScratchCard, sdk::SceneType::PopupBox})
            sdk::SDKUIManager::Instance().DestroyView(type);
        Step(2);
    }
};

// Follows one record through opening, a claim, a refused claim and a withdrawal. The steps build
// on each other: the claim of 2 is what opens tier 1 for the withdrawal at the end.
TEST_F(DailyTaskFlowTest, ShowsTheServersTasksClaimsOnceAndRefreshes) {
    Login();
    auto listener = std::make_shared<boxes_test::RecordingListener>();
    Open(listener);
    EXPECT_TRUE(Logged("上报事件：page_show 属性：{\"page_name\":\"DailyTask\"}"));
    sdk::social::LumoDailyTaskView* view = View();
    EXPECT_EQ(Label(view->remainDaysText), "7");
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Label(Row(0)->taskTitle), "Log in today");
    EXPECT_EQ(Word(Row(0)), "Claim") << "the login of today counts";
    EXPECT_EQ(Label(Row(1)->taskProgress), "<color=\"#19D71E\">0</color>/2");
    EXPECT_EQ(Word(Row(1)), "");
    EXPECT_FALSE(view->emptyTips->activeSelf());
    EXPECT_FLOAT_EQ(view->progress->fillAmount, 0.0f);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"locked", "locked"}));

    // Opening the view has already sent this request, so the refresh after the claim is recognised
    // as one more than this count.
    const int starts = SandboxRequests(kStart);
    Tap(Row(0)->claimBtn->gameObject());
    Tap(Row(0)->claimBtn->gameObject());  // a second tap while the claim runs sends nothing
    // Waits for the refresh request and for the lock to be released, so the checks below read the
    // refreshed record and not the one from before the claim.
    ASSERT_TRUE(StepUntil([&] { return SandboxRequests(kStart) == starts + 1 && !view->isLockView; }))
        << LogText();
    Step(5);
    EXPECT_EQ(SandboxRequests(kFinish), 1);
    EXPECT_TRUE(Logged("/api/game/daily_task/finished ,参数={\"data\": {\"gameCode\": \"login\"}}"))
        << LogText();
    EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(), "Success");
    EXPECT_EQ(Word(Row(0)), "Finished");
    // Refreshed from the server: the claim counts toward the total, the first tier is open.
    EXPECT_DOUBLE_EQ(view->Record().totalScore, 2.0);
    EXPECT_EQ(view->Record().tasks[0].taked, 1);
    // The two markers split the bar into equal halves whatever their amounts are. A total of 2 has
    // passed tier 1, which gives 0.5, and is (2 - 1) / (5 - 1) = 1/4 of the way to tier 5, so the
    // fill is 0.5 + 0.125 = 0.625.
    EXPECT_NEAR(view->progress->fillAmount, 0.5f + 0.5f * 1.0f / 4.0f, 1e-5);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"open", "locked"}));
    EXPECT_TRUE(Logged("daily_task_click_claim"));

    // A finished task's button does nothing; a claim the server refuses is logged and toasted.
    Tap(Row(0)->claimBtn->gameObject());
    Step(5);
    EXPECT_EQ(SandboxRequests(kFinish), 1);
    // Calls the method directly because the row offers no claim. The request does go out, so the
    // count rises to 2 although nothing is granted.
    view->ClaimTask(1);  // not finished: the server refuses
    ASSERT_TRUE(StepUntil([&] { return SandboxRequests(kFinish) == 2 && !view->isLockView; }));
    Step(2);
    EXPECT_TRUE(Logged("<color=#FF0000>领取日常任务奖励失败</color> 返回结果=task not finished"));
    // A refusal must leave both the task and the total as they were.
    EXPECT_EQ(view->Record().tasks[1].taked, 0);
    EXPECT_DOUBLE_EQ(view->Record().totalScore, 2.0);
    // A tier that is not open only logs.
    view->OnWithdrawClick(1);
    EXPECT_TRUE(Logged("已兑现或积分不够"));

    // The open tier withdraws through the cash-out (US dollars: the credit card) once.
    engine::GameObject* marker = view->lineItemContent->GetChild(1)->gameObject();
    // The marker is looked up after the refresh, since the refresh may have replaced the earlier
    // objects.
    engine::GameObject* withdraw = marker->GetComponent<sdk::social::LineItem>()->btn->gameObject();
    Tap(withdraw);
    Tap(withdraw);
    // The withdrawn tier loses its button, so both markers read "locked" once the order is through
    // and the record has been fetched again.
    ASSERT_TRUE(StepUntil(
        [&] {
            return Markers() == std::vector<std::string>{"locked", "locked"};
        },
        900))
        << LogText();
    // Leaves time for a second order from the second tap to arrive before the orders are counted.
    Step(30);
    EXPECT_EQ(SandboxRequests(kApply), 1);
    // Status 2 stands for withdrawn; 1 is a tier that can be withdrawn and 0 one that is not
    // reached.
    EXPECT_EQ(view->Record().withdrawAmounts[0].status, 2) << "the server keeps it withdrawn";
    EXPECT_TRUE(view->btn_credit->gameObject()->activeSelf()) << "a US-dollar account that withdrew";

    view->CloseView();
    Step(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(listener->calls.back(), "OnDestroy");
}

// Rounds are played while the task screen is closed, so the progress must come from the server
// when the screen is opened, not from something the view counted itself.
TEST_F(DailyTaskFlowTest, PlayingTheNamedFeaturesAdvancesTheirTasks) {
    Login();
    PlayOnce(sdk::SceneType::ScratchCard);
    PlayOnce(sdk::SceneType::PopupBox);
    Open();
    EXPECT_EQ(Label(Row(1)->taskProgress), "<color=\"#19D71E\">1</color>/2");
    EXPECT_EQ(Word(Row(2)), "Claim") << "one box opened";
    View()->CloseView();
    Step(2);
    // The second card completes the task of two levels.
    PlayOnce(sdk::SceneType::ScratchCard);
    Open();
    EXPECT_EQ(Word(Row(1)), "Claim") << LogText();
    Tap(Row(1)->claimBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return SandboxRequests(kFinish) == 1 && !View()->isLockView; }));
    Step(10);
    EXPECT_EQ(Word(Row(1)), "Finished");
    // The total counts claimed amounts: the login and box tasks are finished too but were not
    // claimed, so just the 0.5 of the scratch task is in it.
    EXPECT_DOUBLE_EQ(View()->Record().totalScore, 0.5);
}

// A tap on the guide has to open the task screen and take the guide away. A second request in the
// same run must then do nothing.
TEST_F(DailyTaskFlowTest, TheGuideLeadsInOncePerRun) {
    Login();
    SinOSManager::Instance().ShowDailyTaskGuide();
    auto& ui = sdk::SDKUIManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return ui.IsShow(ExtendsSceneType::DailyTaskGuide); })) << LogText();
    auto* guide = ui.extendsViewDic[ExtendsSceneType::DailyTaskGuide]
                      ->GetComponent<sdk::social::LumoDailyTaskGuideView>();
    Step(20);
    Tap(guide->btn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
    EXPECT_FALSE(ui.IsShow(ExtendsSceneType::DailyTaskGuide));
    View()->CloseView();
    Step(2);
    SinOSManager::Instance().ShowDailyTaskGuide();
    // The guide does not show up at once, so its absence is checked after some frames.
    Step(10);
    EXPECT_FALSE(ui.IsShow(ExtendsSceneType::DailyTaskGuide)) << "once per run";
}

// The default tiers 1, 5 and 10, tasks worth 1 and 4: tier 1 withdrawn leaves 4 of a total of 5.
class DailyTaskTiersTest : public DailyTaskFlowTest {
protected:
    // The two claims give 1 and then 1 + 4 = 5, exactly the amount of tier 5. Tier 10 stays out of
    // reach and serves as the refused order at the end.
    std::string ServerPatch() const override {
        return R"({"dailyTask": {"days": 7, "tasks": [
                     {"gameCode": "login", "title": "Log in today", "levels": 1, "amount": 1},
                     {"gameCode": "LuckyScratch", "title": "Scratch a card", "levels": 1, "amount": 4}]},
                   "withdraw": {"businesses": {"daily_task": {"reuse": "period", "tiers": [
                     {"id": 1, "amount": 1}, {"id": 2, "amount": 5}, {"id": 3, "amount": 10}]}}}})";
    }
    // Tier statuses as the server sends them.
    std::vector<int> ServerStatuses() {
        // Asks the server directly, so its view of the tiers can be compared with the markers
        // drawn on screen. A tier without a status gives -1, which matches none of the expected
        // values, and an answer without the list gives an empty vector.
        sdk::ServerEnvelope e = Post(sdk::FrameConst::ServerHost() + "/api/game/daily_task/start", "");
        std::vector<int> out;
        if (const nlohmann::json* tiers = e.DataMember("withdrawAmounts"))
            for (const nlohmann::json& t : *tiers) out.push_back(t.value("status", -1));
        return out;
    }
    // What the player's card has been paid in all, as the card view shows it.
    std::string CardTotal() {
        sdk::ServerEnvelope e =
            Post(sdk::FrameConst::PayServerHost() + "/api/withdraw_account/creditCardInfo", "");
        const nlohmann::json* amount = e.DataMember("amount");
        return amount && amount->is_string() ? amount->get<std::string>() : "<none>";
    }
    // Waits for one claim more than before the tap, so the helper can be used several times in a
    // test.
    void Claim(int row) {
        const int claims = SandboxRequests(kFinish);
        ASSERT_NE(Row(row), nullptr);
        Tap(Row(row)->claimBtn->gameObject());
        ASSERT_TRUE(StepUntil([&] { return SandboxRequests(kFinish) == claims + 1 && !View()->isLockView; }))
            << LogText();
        Step(10);
    }
    // The tier counts from 0 while its marker is one child further on. The wait looks at the
    // view's own record, so it ends after the view has taken over the withdrawn status, not when
    // the order is merely sent.
    void Withdraw(int tier) {
        engine::GameObject* marker = View()->lineItemContent->GetChild(tier + 1)->gameObject();
        Tap(marker->GetComponent<sdk::social::LineItem>()->btn->gameObject());
        ASSERT_TRUE(
            StepUntil([&] { return View()->Record().withdrawAmounts[size_t(tier)].status == 2; }, 900))
            << LogText();
        Step(30);
    }
};

// Tiers are measured against the whole total of the period, not against what is left after
// withdrawals. With 5 earned and 1 withdrawn, a rule based on the remainder would see 4 and refuse
// tier 5.
TEST_F(DailyTaskTiersTest, ATierTheTotalReachesAfterAnEarlierWithdrawalPaysItsAmount) {
    engine::Settings::SetInt("LUMO_SHOW_DAILY_TASK_GUIDE", 1);  // no credit-card guide over the rows
    Login();
    Open();
    Claim(0);
    // A total of 1 is exactly the amount of the first tier, so reaching a tier means equal or
    // more.
    EXPECT_EQ(Markers(), (std::vector<std::string>{"open", "locked", "locked"}));
    Withdraw(0);
    EXPECT_EQ(CardTotal(), "1.00");

    // The view is closed while the card is played, and opening it again fetches the advanced
    // progress.
    View()->CloseView();
    Step(2);
    PlayOnce(sdk::SceneType::ScratchCard);
    Open();
    Claim(1);
    EXPECT_DOUBLE_EQ(View()->Record().totalScore, 5.0);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"locked", "open", "locked"})) << "the screen offers 5";
    // The screen draws tier 1 and tier 10 alike as "locked"; the statuses tell them apart as 2 for
    // withdrawn and 0 for not reached.
    EXPECT_EQ(ServerStatuses(), (std::vector<int>{2, 1, 0})) << "and so does the server";
    // The withdrawal of tier 1 is already in this count, so the next one is measured as a
    // difference.
    const int applies = SandboxRequests(kApply);
    Withdraw(1);
    EXPECT_EQ(SandboxRequests(kApply), applies + 1);
    EXPECT_FALSE(Logged("<color=#FF0000>提现失败</color>")) << LogText();
    // 1.00 from the first tier plus 5.00 from the second; the second payment is not reduced by the
    // first.
    EXPECT_EQ(CardTotal(), "6.00") << "tier 1 and then the whole 5";
    EXPECT_DOUBLE_EQ(View()->Record().totalScore, 5.0) << "a withdrawal leaves the total";
    EXPECT_EQ(Markers(), (std::vector<std::string>{"locked", "locked", "locked"}));

    // Orders the screen would not send, straight to the server: each refused, nothing paid.
    struct Case {
        const char* what;
        double amount;
        int id;
        int code;
    };
    // 105 is the answer for a tier the total has not reached, 106 for one that was withdrawn
    // before. The last case repeats the order that was just paid.
    const Case cases[] = {
        {"tier 10 not reached by a total of 5", 10, 3, 105},
        {"tier 1 withdrawn already", 1, 1, 106},
        {"the order of tier 5 replayed", 5, 2, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sent without the view, so its button and lock play no part and the refusal has to come
        // from the server's own rule.
        const nlohmann::json order = {{"amount", c.amount},
                                      {"businessCode", "daily_task"},
                                      {"id", c.id},
                                      {"withdrawType", "CreditCard"}};
        EXPECT_EQ(Post(sdk::FrameConst::ServerHost() + "/api/game/withdraw/apply", order.dump()).code,
                  c.code);
        // Checked after every order, so a payment or a changed status is pinned to the case that
        // caused it.
        EXPECT_EQ(CardTotal(), "6.00");
        EXPECT_EQ(ServerStatuses(), (std::vector<int>{2, 2, 0}));
    }
}

class DailyTaskSwitchedOffTest : public DailyTaskFlowTest {
protected:
    // Replaces the parent's patch, so the tasks and tiers are the default ones; just the login
    // switch of the daily task is turned off.
    std::string ServerPatch() const override {
        return R"({"account": {"gameScenesMap": {"daily_task": 0}}})";
    }
};

TEST_F(DailyTaskSwitchedOffTest, NoEntranceAndNoGuide) {
    Login();
    EXPECT_FALSE(SinOSManager::Instance().ExtendsSceneEntrance(ExtendsSceneType::DailyTask));
    // Goes to the model itself and not through SinOSManager as the guide test does, so the guide
    // has to stay closed on this path as well.
    sdk::social::DailyTaskModel::Instance().ShowGuideView(nullptr);
    Step(10);
    EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(ExtendsSceneType::DailyTaskGuide));
}

class DailyTaskEmptyTest : public DailyTaskFlowTest {
protected:
    // An empty array replaces the default tasks, while the tiers are not mentioned and keep their
    // default values.
    std::string ServerPatch() const override { return R"({"dailyTask": {"tasks": []}})"; }
};

// Without tasks the screen still has to open, show its hint and the tiers, and close normally.
TEST_F(DailyTaskEmptyTest, AnEmptyListSaysSoAndStaysUsable) {
    Login();
    Open();
    EXPECT_TRUE(View()->emptyTips->activeSelf());
    EXPECT_EQ(Row(0), nullptr);
    // The three default tiers come with the same answer as the empty task list, so the markers
    // must not depend on there being rows.
    EXPECT_EQ(Markers().size(), 3u) << "the tiers still show";
    EXPECT_TRUE(Logged("daily task: the server sent no tasks"));
    View()->CloseView();
    Step(2);
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
}  // namespace tasks_test
