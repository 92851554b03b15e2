// The invite task against the in-process sandbox: the entrance rule, the server's data on the screen,
// the paged list (and a page that fails), one withdrawal and the refresh after it, the share.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/social/framework/lumo_extends_entrance.h"
#include "sdk/social/invite_task/invite_item.h"
#include "sdk/social/invite_task/invite_task_model.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_social/social_fixture.h"

namespace social_test {
namespace {

using sdk::ExtendsSceneType;
using sdk::social::InviteTaskModel;
using sdk::social::LumoInviteTaskView;

constexpr const char* kApply = "/api/game/withdraw/apply";

class InviteTaskFlowTest : public SocialTest {
protected:
    // The access code here has to equal the "pw" that AddFriends posts.
    std::string ServerPatch() const override {
        return R"({"testerControls": {"enabled": true, "accessCode": "4321"}})";
    }

    // The testers' control: count friends invited by this player (complete: every game reached).
    void AddFriends(int count, bool complete) {
        bool done = false;
        std::string answer;
        const std::string body =
            nlohmann::json{{"data", {{"pw", "4321"}, {"count", count}, {"complete", complete ? 1 : 0}}}}
                .dump();
        // The reply arrives while FramesUntil steps the frames. Both callbacks set done, so a
        // refused request ends the wait at once and its text shows up in the failure message
        // below.
        sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
            sdk::FrameConst::ServerHost() + "/api/assist/add_friends", body,
            [&](const std::string& text) {
                answer = text;
                done = true;
            },
            [&](const std::string& error) {
                answer = error;
                done = true;
            }));
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        ASSERT_NE(answer.find("\"code\":0"), std::string::npos) << answer;
    }

    // Opens the invite task through the facade's way (the registry) and waits for its screen.
    LumoInviteTaskView* Open(std::shared_ptr<RecordingListener> listener = nullptr) {
        sdk::FeatureRegistry::Open(ExtendsSceneType::InviteTask, listener);
        // EXPECT and not ASSERT, because an ASSERT can only return from a void function. When the
        // screen does not appear, the result is null, and the tests check for that before using
        // the view.
        EXPECT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::InviteTask) != nullptr; }))
            << LogText();
        Frames(3);
        engine::GameObject* go = ShownView(ExtendsSceneType::InviteTask);
        return go ? go->GetComponent<LumoInviteTaskView>() : nullptr;
    }

    // A missing label gives a readable mismatch instead of a null access.
    static std::string TextOf(engine::ui::Text* label) {
        return label ? label->text() : std::string("<none>");
    }

    // The rows the grid built, in list order (only the ones in use).
    std::vector<sdk::social::InviteItem*> Rows(LumoInviteTaskView* view) {
        std::vector<sdk::social::InviteItem*> rows;
        auto* grid = view->InviteItemContent->GetComponent<sdk::LumoScrollGridVertical>();
        // A reference whose object is gone, an inactive cell and a cell without an InviteItem are
        // skipped, so the size of the result is the number of friends on screen.
        for (auto& ref : grid->cellList)
            if (engine::GameObject* cell = ref.get(); cell && cell->activeSelf())
                if (auto* item = cell->GetComponent<sdk::social::InviteItem>()) rows.push_back(item);
        return rows;
    }

    bool LoadingShown() { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }
};

// Three friends who reached their games fill one group of 3. The fourth did not, so the list shows
// 4 rows while the bar counts 3.
TEST_F(InviteTaskFlowTest, EntranceOpensTheServersDataOnTheScreen) {
    Login();
    AddFriends(3, true);
    AddFriends(1, false);
    engine::GameObject* button = engine::GameObject::Create("inviteEntrance");
    button->AddComponent<engine::ui::Button>();
    // The scene is set before the first frame is stepped, so the entrance already knows which
    // switch to look at when it runs.
    button->AddComponent<sdk::social::LumoExtendsEntrance>()->sceneType = ExtendsSceneType::InviteTask;
    Frames(2);
    ASSERT_TRUE(button->activeSelf()) << "the login switch \"invitation\" is 1";
    button->GetComponent<sdk::social::LumoExtendsEntrance>()->OpenView();
    ASSERT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::InviteTask) != nullptr; })) << LogText();
    Frames(3);
    auto* view = ShownView(ExtendsSceneType::InviteTask)->GetComponent<LumoInviteTaskView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view->inviteTargetText), "Invite 3 friends");
    EXPECT_EQ(TextOf(view->inviteReward), "$1");
    // 3 completed, none withdrawn, target 3: (3 - 0) / 3 is a full bar.
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 1.0f);
    EXPECT_EQ(TextOf(view->progressText), "3/3");
    EXPECT_TRUE(view->IsCanWithDraw());
    EXPECT_EQ(view->withdrawImg->sprite(), view->sprite_withdraw);
    EXPECT_FALSE(view->HasNextPage()) << "4 friends fit one page";
    EXPECT_FALSE(view->emptyTips->activeSelf());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Logged("上报事件：invite_entrance_click"));
    EXPECT_TRUE(Logged("上报事件：invite_page_show"));

    // Each row lists the friend's games with their progress, oldest friend first.
    Frames(2);
    std::vector<sdk::social::InviteItem*> rows = Rows(view);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->info().userId, view->Inviteds()[0].userId);
    // The last row is the friend added with complete false, which is why the progress read below
    // is still 0 of 3.
    engine::Transform* lines = rows[3]->task_content;
    ASSERT_EQ(lines->childCount(), 3) << "template + two games";
    // Child 0 is the template line, so the first game is at index 1.
    auto* des = lines->GetChild(1)->Find("des")->gameObject()->GetComponent<engine::ui::Text>();
    auto* progress = lines->GetChild(1)->Find("progress")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(des->text(), "Spin the lucky wheel 3 times");
    EXPECT_EQ(progress->text(), "<color=#03AE07>0</color>/3");

    // The avatar opens the user-id pop-up; OK closes it.
    rows[1]->avatar_btn->onClick.Invoke();
    EXPECT_TRUE(view->userIdBg->activeSelf());
    EXPECT_EQ(TextOf(view->userIdText), view->Inviteds()[1].userId);
    view->userId_btn_ok->onClick.Invoke();
    EXPECT_FALSE(view->userIdBg->activeSelf());

    view->CloseView();
    Frames(2);
    // Closing removes the view from the shown ones; the quit event logged with it names the page.
    EXPECT_EQ(ShownView(ExtendsSceneType::InviteTask), nullptr);
    EXPECT_TRUE(Logged(R"(上报事件：page_quit_click 属性：{"page_name":"InviteTask"})"));
}

// A page holds 10 friends. A full page is taken as a sign that more may follow, and a shorter or
// empty one ends the paging.
TEST_F(InviteTaskFlowTest, ListPagesToTheEndAndAnEmptyPageStopsIt) {
    Login();
    AddFriends(12, false);
    LumoInviteTaskView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Inviteds().size(), 10u);
    EXPECT_TRUE(view->HasNextPage()) << "a full first page";
    auto* control = view->InviteItemContent->GetComponent<sdk::LumoScrollRectControl>();
    // The view has to have hooked its handler to the scroll control; calling an empty callback
    // below would throw.
    ASSERT_TRUE(control && control->OnBottom);
    control->OnBottom();  // the list dragged to its bottom
    ASSERT_TRUE(FramesUntil([&] { return view->Inviteds().size() == 12; })) << LogText();
    EXPECT_FALSE(view->HasNextPage()) << "2 on the second page";
    // InvitePage is the page to ask for next: after pages 1 and 2 arrived it is 3, even though
    // paging has ended.
    EXPECT_EQ(view->InvitePage(), 3);
    EXPECT_FALSE(LoadingShown());
    // Taken before the extra drag, so the comparison below shows that a finished list sends no
    // further request.
    const int requests = SandboxRequests("/api/invitation");
    control->OnBottom();
    Frames(3);
    EXPECT_TRUE(Logged("邀请用户没有下一页"));
    EXPECT_EQ(SandboxRequests("/api/invitation"), requests);

    // Exactly ten: the first page promises more, the empty second page ends paging.
    view->CloseView();
    Frames(2);
    // The reopened view starts again from the first page, which is why two drags are needed to
    // learn that 20 friends are the whole list.
    AddFriends(8, false);  // 20 now: pages of 10, 10 and an empty third
    view = Open();
    ASSERT_NE(view, nullptr);
    control = view->InviteItemContent->GetComponent<sdk::LumoScrollRectControl>();
    control->OnBottom();
    ASSERT_TRUE(FramesUntil([&] { return view->Inviteds().size() == 20; }));
    EXPECT_TRUE(view->HasNextPage());
    control->OnBottom();
    // The list size cannot signal the empty page's arrival, since it stays at 20, so the wait
    // watches the paging flag instead.
    ASSERT_TRUE(FramesUntil([&] { return !view->HasNextPage(); }));
    EXPECT_EQ(view->Inviteds().size(), 20u);
    EXPECT_EQ(view->InvitePage(), 3) << "an empty page is not counted";
}

// 11 friends make a full first page and leave one friend for page 2, the page whose request is
// made to fail.
TEST_F(InviteTaskFlowTest, APageThatFailsLeavesTheListAndIsAskedAgain) {
    Login();
    AddFriends(11, false);
    LumoInviteTaskView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasNextPage());
    // The server is stopped after the first page is on screen, so the failure hits the paging
    // request and not the opening of the view.
    server->Stop();  // the server goes away while the player scrolls
    view->SetNextPage();
    ASSERT_TRUE(FramesUntil([&] { return Logged("获取邀请分页信息失败"); }, 1200)) << LogText();
    Frames(2);
    EXPECT_EQ(view->Inviteds().size(), 10u);
    EXPECT_TRUE(view->HasNextPage()) << "the same page is asked for again";
    // The page number moves on when a page arrives, not when it is asked for. If it advanced on a
    // failure, the next attempt would skip the eleventh friend.
    EXPECT_EQ(view->InvitePage(), 2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_NE(ShownView(ExtendsSceneType::InviteTask), nullptr) << "the view stays usable";
    view->CloseView();
    Frames(2);
    EXPECT_EQ(ShownView(ExtendsSceneType::InviteTask), nullptr);
}

// One full group is followed through its whole life: offered, ordered once, refreshed as
// withdrawn, and still withdrawn when the view is opened anew.
TEST_F(InviteTaskFlowTest, WithdrawsOneGroupOnceAndRefreshes) {
    Login();
    AddFriends(3, true);
    LumoInviteTaskView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsCanWithDraw());
    // Opening the view has already requested the list, so the refresh is recognised by the count
    // rising above this value.
    const int pagesBefore = SandboxRequests("/api/invitation");
    // Two quick presses: one order.
    view->withdraw->onClick.Invoke();
    // No frame runs between the two presses, so the first one must mark the order as pending
    // before it returns; otherwise both would send.
    view->withdraw->onClick.Invoke();
    EXPECT_TRUE(view->WithdrawPending());
    ASSERT_TRUE(FramesUntil([&] { return !view->WithdrawPending(); }, 1200)) << LogText();
    EXPECT_EQ(SandboxRequests(kApply), 1);
    // The bar drops back by one group and the server's counts come back.
    ASSERT_TRUE(FramesUntil([&] { return SandboxRequests("/api/invitation") > pagesBefore; }));
    // The request count rises before the answer has been applied to the screen, so a few more
    // frames are stepped before the data is read.
    Frames(5);
    const sdk::social::HVData_Invite* data = InviteTaskModel::Instance().Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->taked, 1);
    EXPECT_EQ(data->canTakeNum, 0);
    // 3 completed less 1 withdrawn group of 3 leaves nothing on the bar.
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 0.0f);
    EXPECT_FALSE(view->IsCanWithDraw());
    EXPECT_EQ(view->withdrawImg->sprite(), view->sprite_withdraw_grey);
    // A dollar account's first withdrawn group shows the card button and its guide once.
    EXPECT_TRUE(view->creditCardBtn->gameObject()->activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(LumoInviteTaskView::kShowInviteGuideKey, 0), 1);

    // The reward is withdrawn: another press sends nothing, and so does a reopened view.
    view->withdraw->onClick.Invoke();
    Frames(5);
    view->CloseView();
    // The guide is a view of its own, so it is destroyed separately and does not lie over the
    // reopened invite screen.
    sdk::SDKUIManager::Instance().DestroyView(sdk::SceneCommonType::GuideView);
    Frames(2);
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsCanWithDraw());
    view->withdraw->onClick.Invoke();
    // Gives an order sent by mistake time to reach the server before the count is read.
    Frames(30);
    EXPECT_EQ(SandboxRequests(kApply), 1);
}

// Without friends the list is empty, and the guide is started by hand. Pressing the invite button
// has to end the guide and share in the same press.
TEST_F(InviteTaskFlowTest, InviteSharesThroughTheBridgeAndTheGuideEnds) {
    Login();
    LumoInviteTaskView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Inviteds().empty());
    EXPECT_TRUE(view->emptyTips->activeSelf()) << "the empty list says so";
    view->StartGuide();
    EXPECT_TRUE(view->IsGuideing());
    EXPECT_TRUE(view->guideView->activeSelf());
    view->inviteBtn->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(view->IsGuideing());
    EXPECT_FALSE(view->guideView->activeSelf());
    EXPECT_TRUE(Logged("上报事件：invite_click"));
    EXPECT_FALSE(LoadingShown());
    const std::string code = sdk::FrameConst::loginInfo->accountDto.inviteCode;
    // An empty code would reduce the search below to "invite_code=", which matches whatever
    // follows, so the check would prove nothing.
    ASSERT_FALSE(code.empty());
    // On the desktop bridge the shared text ends up in the clipboard, where the test can read it.
    const std::string copied = engine::Device::GetClipboard();
    EXPECT_NE(copied.find("invite_code=" + code), std::string::npos) << copied;
    EXPECT_NE(copied.find("Bubble Reward"), std::string::npos) << copied;
}

// The login configuration closes the invite task: its entrance stays hidden.
class InviteTaskClosedTest : public InviteTaskFlowTest {
protected:
    // This replaces the parent's patch and does not add to it, so the testers' control is not
    // switched on here.
    std::string ServerPatch() const override {
        return R"({"account": {"gameScenesMap": {"invitation": 0}}})";
    }
};

// Builds the same button as the opening test; the login switch is the difference. Two frames are
// enough there for the entrance to decide, so the same wait is used here.
TEST_F(InviteTaskClosedTest, EntranceStaysHidden) {
    Login();
    engine::GameObject* button = engine::GameObject::Create("inviteEntrance");
    button->AddComponent<engine::ui::Button>();
    button->AddComponent<sdk::social::LumoExtendsEntrance>()->sceneType = ExtendsSceneType::InviteTask;
    Frames(2);
    EXPECT_FALSE(button->activeSelf());
    // A hidden entrance must not be reported as shown either.
    EXPECT_FALSE(Logged("invite_entrance_show"));
}

}  // namespace
}  // namespace social_test
