// The friends prize, its record and rule pages and the leaderboard against the sandbox: the login
// switch, the server's data on the pages, paging, the countdown over a pause, one withdrawal and
// the refresh after it, empty lists and pages that fail in the middle.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sandbox/clock.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/social/friends_prize/friend_withraw_record.h"
#include "sdk/social/friends_prize/friends_prize_model.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/social/invite_task/invite_task_model.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"
#include "sdk/social/leaderboard/leaderboard_model.h"
#include "sdk/social/leaderboard/leaderboard_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_social/social_fixture.h"
#include "tests/support/loopback_server.h"

namespace social_test {
namespace {

using sdk::ExtendsSceneType;

// 125 s before the sandbox's midnight: the first countdown reads 00:02:06.
const int64_t kStartMs = sandbox::DayStartMs(sandbox::DayOf(1798070400000) + 1) - 125000;

// The first account of the fresh database has twelve friends with these ads of yesterday, and the
// board has fifteen other players.
std::string SampleData() {
    nlohmann::json friends = nlohmann::json::array(), players = nlohmann::json::array();
    for (int ads : {46, 31, 27, 19, 12, 9, 7, 5, 3, 2, 1, 0})
        friends.push_back({{"plays", nlohmann::json::object()}, {"ads", ads}});
    const std::pair<const char*, int> board[] = {
        {"31807764", 1284}, {"35590213", 977}, {"29914458", 803}, {"38120675", 640}, {"33356902", 512},
        {"30478831", 455},  {"36691240", 391}, {"34025517", 306}, {"37783096", 248}, {"32264389", 201},
        {"39918742", 163},  {"31140025", 120}, {"35872613", 98},  {"30693358", 74},  {"38447120", 51}};
    for (const auto& [id, ads] : board) players.push_back({{"userId", id}, {"ads", ads}});
    return nlohmann::json{{"invitation", {{"sampleFriends", friends}}},
                          {"friendsPrize", {{"samplePlayers", players}}}}
        .dump();
}

class FriendsPrizeFlow : public SocialTest {
protected:
    std::string ServerPatch() const override { return SampleData(); }
    /// The page's first-run guide was already seen (tests of the page itself skip it).
    virtual bool GuideSeen() const { return true; }
    void SetUp() override {
        SocialTest::SetUp();
        if (GuideSeen()) engine::Settings::SetInt(sdk::LumoFriendsPrizeView::kShowFriendGuideKey, 1);
    }
    test_support::HeadlessOptions Options() const override {
        test_support::HeadlessOptions o = SocialTest::Options();
        o.sandboxClock = [this] { return nowMs_.load(); };
        return o;
    }

    template <class View>
    View* Shown(ExtendsSceneType type) {
        engine::GameObject* go = ShownView(type);
        return go ? go->GetComponent<View>() : nullptr;
    }
    std::string Label(ExtendsSceneType type, const std::string& path) {
        engine::GameObject* go = ViewPart(type, path);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<missing " + path + ">";
    }
    // The grid cell showing item `index` of the list at gridPath ("" when it is not built).
    std::string Cell(ExtendsSceneType type, const std::string& gridPath, int index) {
        engine::GameObject* content = ViewPart(type, gridPath + "/viewport/content");
        if (!content) return "";
        for (engine::Transform* child : content->transform()->children()) {
            auto* cell = child->gameObject()->GetComponent<sdk::LumoScrollGridCell>();
            if (cell && cell->index() == index && child->gameObject()->activeSelf())
                return gridPath + "/viewport/content/" + child->gameObject()->name();
        }
        return "";
    }
    bool Active(ExtendsSceneType type, const std::string& path) {
        engine::GameObject* go = ViewPart(type, path);
        return go && go->activeInHierarchy();
    }
    sdk::LumoFriendsPrizeView* OpenPrize(sdk::ListenerPtr listener = nullptr) {
        sdk::FeatureRegistry::Open(ExtendsSceneType::FriendPrize, std::move(listener));
        EXPECT_TRUE(FramesUntil([&] {
            return Shown<sdk::LumoFriendsPrizeView>(ExtendsSceneType::FriendPrize);
        })) << LogText();
        Frames(2);
        return Shown<sdk::LumoFriendsPrizeView>(ExtendsSceneType::FriendPrize);
    }
    // One paid play of a game, as the feature's own finish would send it.
    void Play(const std::string& gameCode) {
        bool done = false;
        sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
            sdk::FrameConst::ServerHost() + "/api/game/finished",
            R"({"data":{"gameCode":")" + gameCode + "\"}}", [&](const std::string&) { done = true; },
            [&](const std::string&) { done = true; }));
        ASSERT_TRUE(FramesUntil([&] { return done; }));
    }
    void Resume() {
        engine::Engine::Get()->SetPaused(true);
        engine::Engine::Get()->SetPaused(false);
    }

    std::atomic<int64_t> nowMs_{kStartMs};
};

TEST_F(FriendsPrizeFlow, ClosedByTheLoginSwitchNothingOpensOrAsks) {
    nowMs_ = kStartMs;
    server.reset();
    ASSERT_TRUE(
        StartSandbox(R"({"account": {"gameScenesMap": {"invitation_ad": 0}}})"));  // no sample data needed
    sdk::FrameConst::SetServerBaseUrls(SandboxUrl());
    Login();
    auto listener = std::make_shared<RecordingListener>();
    for (ExtendsSceneType type : {ExtendsSceneType::FriendPrize, ExtendsSceneType::FriendWithrawRecord,
                                  ExtendsSceneType::FriendActivityRule}) {
        EXPECT_FALSE(sdk::social::LumoSDKExtends::SceneEntrance(type));
        sdk::FeatureRegistry::Open(type, listener);
    }
    Frames(10);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnFail:", "OnFail:", "OnFail:"}));
    EXPECT_EQ(SandboxRequests("/api/invitation_ad"), 0);
    EXPECT_EQ(ShownView(ExtendsSceneType::FriendPrize), nullptr);
}

TEST_F(FriendsPrizeFlow, ShowsPagesCountsDownAndWithdrawsOnce) {
    Login();
    EXPECT_TRUE(sdk::social::LumoSDKExtends::SceneEntrance(ExtendsSceneType::FriendPrize));
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    const ExtendsSceneType prize = ExtendsSceneType::FriendPrize;
    // The sample friends' 162 ads of yesterday are in the pool; the first page holds 10 of 12 friends.
    EXPECT_EQ(Label(prize, "Root/itmesbg/friendCount"), "12");
    EXPECT_EQ(view->friends.size(), 10u);
    EXPECT_EQ(view->friends[0].num, 46);
    EXPECT_NEAR(view->_invitationAd.amount, 0.162, 1e-9);
    EXPECT_TRUE(Active(prize, "Root/pool/amount"));
    EXPECT_FALSE(Active(prize, "Root/pool/time"));
    EXPECT_EQ(Label(prize, "Root/task/progress"), "0/5");
    EXPECT_FALSE(view->btn_withdraw->interactable());
    EXPECT_FALSE(Active(prize, "Root/itmesbg/emptyTips"));
    EXPECT_EQ(Label(prize, "Root/pool/time"), "00:02:06");
    StepSeconds(1.05);
    EXPECT_EQ(Label(prize, "Root/pool/time"), "00:02:05");

    // The list's bottom asks for page 2 once; a third reach asks for nothing.
    ASSERT_NE(view->ScrollRectControl, nullptr);
    view->ScrollRectControl->OnBottom();
    view->ScrollRectControl->OnBottom();  // while page 2 loads: ignored
    ASSERT_TRUE(FramesUntil([&] { return view->friends.size() == 12; })) << LogText();
    EXPECT_EQ(view->friends[10].num, 1);
    EXPECT_EQ(view->friends[11].num, 0);
    EXPECT_EQ(view->FriendItemContent->cellCount, 12);
    view->ScrollRectControl->OnBottom();
    Frames(5);
    EXPECT_TRUE(Logged("好友奖金池没有下一页"));
    EXPECT_EQ(SandboxRequests("/api/invitation_ad"), 2);

    // A friend's full id in the pop-up.
    view->HeadClick(view->friends[3]);
    EXPECT_TRUE(Active(prize, "userIdContent"));
    EXPECT_EQ(Label(prize, "userIdContent/panel/userIdText"), view->friends[3].userId);
    Tap(ViewPart(prize, "userIdContent/panel/btn_ok"));
    EXPECT_FALSE(Active(prize, "userIdContent"));

    // The play task done on the server; coming back to the app re-reads the page.
    for (int i = 0; i < 5; ++i) Play("LuckyWheel");
    nowMs_ = kStartMs + 60000;  // a minute away from the app, which counted none of it
    Resume();
    ASSERT_TRUE(FramesUntil([&] { return view->btn_withdraw->interactable(); })) << LogText();
    EXPECT_EQ(Label(prize, "Root/pool/time"), "00:01:06");
    EXPECT_EQ(Label(prize, "Root/task/progress"), "5/5");
    EXPECT_EQ(view->friends.size(), 12u);  // the list stays

    // One order (US dollars go to the credit card); a second press sends nothing.
    Tap(view->btn_withdraw->gameObject());
    Tap(view->btn_withdraw->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return view->_invitationAd.withdraw; })) << LogText();
    Frames(5);
    EXPECT_EQ(SandboxRequests("/api/game/withdraw/apply"), 1);
    EXPECT_FALSE(view->btn_withdraw->interactable());
    EXPECT_TRUE(Active(prize, "Root/pool/time"));
    EXPECT_FALSE(Active(prize, "Root/pool/amount"));
    StepSeconds(4);
    view->OnWithDraw();
    Frames(5);
    EXPECT_EQ(SandboxRequests("/api/game/withdraw/apply"), 1);

    // The record page lists the withdrawal.
    Tap(view->btn_record->gameObject());
    ASSERT_TRUE(
        FramesUntil([&] { return Shown<sdk::FriendWithrawRecord>(ExtendsSceneType::FriendWithrawRecord); }));
    Frames(3);
    auto* record = Shown<sdk::FriendWithrawRecord>(ExtendsSceneType::FriendWithrawRecord);
    ASSERT_EQ(record->_withdrawRecord.beanList.size(), 1u);
    const std::string row = Cell(ExtendsSceneType::FriendWithrawRecord, "Root/list", 0);
    EXPECT_EQ(Label(ExtendsSceneType::FriendWithrawRecord, row + "/info/money").substr(0, 2), "+$");
    EXPECT_EQ(Label(ExtendsSceneType::FriendWithrawRecord, row + "/info/staute"), "Success");
    EXPECT_FALSE(Active(ExtendsSceneType::FriendWithrawRecord, "Root/emptyTips"));
    Tap(record->close->gameObject());
    Frames(2);
    EXPECT_EQ(ShownView(ExtendsSceneType::FriendWithrawRecord), nullptr);

    // The countdown reaches midnight: the new day's page comes in with the friend list rebuilt.
    nowMs_ = kStartMs + 125000;
    StepSeconds(125);
    ASSERT_TRUE(FramesUntil([&] { return !view->_invitationAd.withdraw; })) << LogText();
    EXPECT_EQ(view->friends.size(), 10u);
    EXPECT_EQ(view->_invitationAd.timeLeft, 24 * 3600);  // a whole new day
}

TEST_F(FriendsPrizeFlow, AFriendsPageThatFailsLeavesTheListAndTheViewWorks) {
    Login();
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    server.reset();
    view->SetNextPage();
    ASSERT_TRUE(FramesUntil([&] { return Logged("查询邀请用户看广告主界面配置失败"); })) << LogText();
    Frames(3);
    EXPECT_EQ(view->friends.size(), 10u);
    EXPECT_EQ(view->_friendsPage, 2);
    EXPECT_TRUE(view->_hasNextPage);
    // The rules need no server.
    Tap(view->btn_rule->gameObject());
    Frames(3);
    ASSERT_NE(ShownView(ExtendsSceneType::FriendActivityRule), nullptr);
    EXPECT_EQ(Label(ExtendsSceneType::FriendActivityRule, "Root/rules/des0").substr(0, 2), "1.");
    Tap(ViewPart(ExtendsSceneType::FriendActivityRule, "Root/close"));
    Frames(2);
    Tap(view->close->gameObject());
    Frames(2);
    EXPECT_EQ(ShownView(ExtendsSceneType::FriendPrize), nullptr);
}

TEST_F(FriendsPrizeFlow, ARefreshOnComingBackThatFailsLeavesTheCountdownRunning) {
    Login();
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    const ExtendsSceneType prize = ExtendsSceneType::FriendPrize;
    EXPECT_EQ(Label(prize, "Root/pool/time"), "00:02:06");
    // Back in the app before the network is: the re-read fails.
    server.reset();
    Resume();
    ASSERT_TRUE(FramesUntil([&] { return Logged("查询邀请用户看广告主界面配置失败"); })) << LogText();
    Frames(3);
    // The page keeps counting down with what it had, and the next return asks again.
    StepSeconds(1.05);
    EXPECT_EQ(Label(prize, "Root/pool/time"), "00:02:05");
    Resume();
    EXPECT_TRUE(FramesUntil([&] { return CountLogged("查询邀请用户看广告主界面配置失败") == 2; }))
        << LogText();
}

class EmptyFriendsPrize : public FriendsPrizeFlow {
protected:
    std::string ServerPatch() const override { return "{}"; }
};

TEST_F(EmptyFriendsPrize, EmptyListsShowTheirTextsAndNothingCanBeWithdrawn) {
    Login();
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    const ExtendsSceneType prize = ExtendsSceneType::FriendPrize;
    EXPECT_EQ(Label(prize, "Root/itmesbg/friendCount"), "0");
    EXPECT_TRUE(Active(prize, "Root/itmesbg/emptyTips"));
    EXPECT_TRUE(view->friends.empty());
    EXPECT_FALSE(view->btn_withdraw->interactable());
    view->SetNextPage();  // under 10 friends there is no next page
    Frames(3);
    EXPECT_EQ(SandboxRequests("/api/invitation_ad"), 1);

    Tap(view->btn_record->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::FriendWithrawRecord) != nullptr; }));
    Frames(2);
    EXPECT_TRUE(Active(ExtendsSceneType::FriendWithrawRecord, "Root/emptyTips"));
    Tap(ViewPart(ExtendsSceneType::FriendWithrawRecord, "Root/close"));
    Frames(2);

    Tap(view->btn_board->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::LeaderboardView) != nullptr; }));
    Frames(2);
    EXPECT_TRUE(Active(ExtendsSceneType::LeaderboardView, "Root/emptyTips"));
    EXPECT_TRUE(Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView)->inviteInfo.empty());
}

TEST_F(FriendsPrizeFlow, LeaderboardOpensOnlyFromThePrizeAndRanksTheServersList) {
    Login();
    // Never gated open, but the prize's board button opens it.
    EXPECT_FALSE(sdk::social::LumoSDKExtends::SceneEntrance(ExtendsSceneType::LeaderboardView));
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    Tap(view->btn_board->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView); }));
    Frames(3);
    auto* board = Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView);
    // The fifteen other players and the player, whose friends watched 162 ads yesterday.
    ASSERT_EQ(board->inviteInfo.size(), 16u);
    EXPECT_EQ(board->inviteInfo[0], (sdk::InvitedTotalAds{"31807764", 1284}));
    EXPECT_EQ(board->inviteInfo[11],
              (sdk::InvitedTotalAds{std::to_string(sdk::FrameConst::loginInfo->accountDto.userId), 162}));
    const ExtendsSceneType type = ExtendsSceneType::LeaderboardView;
    EXPECT_TRUE(Active(type, "Root/scroll/viewport/content/item1/Trophy1"));
    EXPECT_FALSE(Active(type, "Root/scroll/viewport/content/item1/Index"));
    EXPECT_TRUE(Active(type, "Root/scroll/viewport/content/item3/Trophy3"));
    EXPECT_TRUE(Active(type, "Root/scroll/viewport/content/item4/Index"));
    EXPECT_FALSE(Active(type, "Root/scroll/viewport/content/item4/Trophy1"));
    EXPECT_EQ(Label(type, "Root/scroll/viewport/content/item4/Index"), "4");
    EXPECT_EQ(Label(type, "Root/scroll/viewport/content/item4/AdsCount"), "640");
    EXPECT_FALSE(Active(type, "Root/emptyTips"));
    // A first page shorter than the page size is the whole board.
    board->scroll->SetVerticalNormalizedPosition(0);
    StepSeconds(2);
    EXPECT_EQ(SandboxRequests("/api/invitation_ad/rank"), 1);
    Tap(board->closeBtn->gameObject());
    Frames(2);
    EXPECT_EQ(ShownView(type), nullptr);
    EXPECT_NE(ShownView(ExtendsSceneType::FriendPrize), nullptr);
}

TEST_F(FriendsPrizeFlow, LeaderboardPagesAtTheBottomUntilAPageComesBackEmpty) {
    Login();
    sdk::social::LeaderboardModel::Instance().pageSize = 5;
    sdk::social::LeaderboardModel::Instance().Show(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView); }));
    auto* board = Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView);
    ASSERT_EQ(board->inviteInfo.size(), 5u);
    // Five rows do not fill the list: it stands at its bottom, so the next pages follow, one a second.
    StepSeconds(0.5);
    EXPECT_EQ(SandboxRequests("/api/invitation_ad/rank"), 1);
    ASSERT_TRUE(FramesUntil([&] { return board->inviteInfo.size() == 10; }, 300)) << LogText();
    EXPECT_EQ(board->inviteInfo[5].userId, "30478831");
    // Ten rows fill it: the next page waits until the player scrolls to the bottom.
    StepSeconds(2);
    EXPECT_EQ(SandboxRequests("/api/invitation_ad/rank"), 2);
    auto atBottom = [&](auto done) {
        return FramesUntil(
            [&] {
                board->scroll->SetVerticalNormalizedPosition(0);
                return done();
            },
            600);
    };
    ASSERT_TRUE(atBottom([&] { return board->inviteInfo.size() == 16; })) << LogText();
    EXPECT_EQ(board->pageIndex, 4);
    ASSERT_TRUE(atBottom([&] { return Logged("没有下一页"); })) << LogText();
    board->scroll->SetVerticalNormalizedPosition(0);
    StepSeconds(3);
    EXPECT_EQ(SandboxRequests("/api/invitation_ad/rank"), 5);
    EXPECT_EQ(board->inviteInfo.size(), 16u);
}

TEST_F(FriendsPrizeFlow, ALeaderboardPageThatFailsKeepsTheRows) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    sdk::social::LeaderboardModel::Instance().pageSize = 5;
    sdk::social::LeaderboardModel::Instance().Show(listener);
    ASSERT_TRUE(FramesUntil([&] { return Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView); }));
    auto* board = Shown<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView);
    server.reset();
    ASSERT_TRUE(
        FramesUntil([&] { return Logged("<color=#FF0000>邀请用户看广告排行</color> 返回结果="); }, 300))
        << LogText();
    Frames(3);
    EXPECT_EQ(board->inviteInfo.size(), 5u);
    EXPECT_EQ(board->pageIndex, 1);
    ASSERT_FALSE(listener->calls.empty());
    EXPECT_EQ(listener->calls.back().rfind("OnFail:", 0), 0u);
    EXPECT_NE(ShownView(ExtendsSceneType::LeaderboardView), nullptr);
}

// After the login, the game service is a loopback server that answers every social page with one
// set text, as a server other than the sandbox might.
class OtherServerAnswers : public FriendsPrizeFlow {
protected:
    void SetUp() override {
        FriendsPrizeFlow::SetUp();
        if (HasFatalFailure()) return;
        auto reply = [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(answerMutex_);
            res.set_content(answer_, "application/json");
        };
        other_.server.Get("/overseas_game_service/api/invitation_ad/rank", reply);
        other_.server.Get("/overseas_game_service/api/invitation_ad", reply);
        other_.server.Post("/overseas_game_service/api/invitation", reply);
        other_.Start();
    }
    void UseOtherServer() { sdk::FrameConst::SetServerBaseUrls(other_.Url("")); }
    void Answer(const std::string& text) {
        std::lock_guard lock(answerMutex_);
        answer_ = text;
    }
    // Opens the page of `scene` through its model; true once the view is shown, false once the
    // request has ended without it.
    bool Open(ExtendsSceneType scene, const sdk::ListenerPtr& listener) {
        const int prizeFails = CountLogged("查询邀请用户看广告主界面配置失败");
        if (scene == ExtendsSceneType::LeaderboardView)
            sdk::social::LeaderboardModel::Instance().Show(listener);
        else if (scene == ExtendsSceneType::InviteTask)
            sdk::social::InviteTaskModel::Instance().Show(listener);
        else
            sdk::social::FriendsPrizeModel::Instance().Show(listener);
        auto* recording = static_cast<RecordingListener*>(listener.get());
        const bool ended = FramesUntil([&] {
            return ShownView(scene) || CountLogged("查询邀请用户看广告主界面配置失败") > prizeFails ||
                   (!recording->calls.empty() && recording->calls.back().rfind("OnFail:", 0) == 0);
        });
        Frames(3);
        return ended && ShownView(scene) != nullptr;
    }
    void Close(ExtendsSceneType scene) {
        sdk::SDKUIManager::Instance().DestroyView(scene);
        Frames(2);
    }

private:
    testing_net::LoopbackServer other_;
    std::mutex answerMutex_;
    std::string answer_;
};

// A server that writes missing values as null: a GET answer reaches the client with every ":null"
// turned into an empty text, and the pages must still read them as missing.
TEST_F(OtherServerAnswers, NullsOfAGetAnswerReadAsMissing) {
    Login();
    UseOtherServer();
    struct Case {
        ExtendsSceneType scene;
        const char* answer;
        size_t rows;
    };
    const Case cases[] = {
        {ExtendsSceneType::LeaderboardView, R"({"code":0,"msg":"","data":null})", 0},
        {ExtendsSceneType::LeaderboardView, R"({"code":0,"msg":null,"data":[{"userId":"31807764","num":null},
             {"userId":null,"num":5}]})",
         2},
        {ExtendsSceneType::FriendPrize, R"({"code":0,"msg":"","data":{"amount":null,"games":null,
             "invitedAds":null,"invitedUserNum":null,"minWithdrawAmount":null,"timeLeft":null,"withdraw":null,
             "withdrawType":null,"withdrawTypeIcon":null}})",
         0},
        {ExtendsSceneType::FriendPrize,
         R"({"code":0,"msg":"","data":{"amount":0.5,"games":[{"gameCode":"Slot",
             "level":null,"maxLevel":3,"title":null}],"invitedAds":[{"amount":null,"num":7,"userId":"12"}],
             "invitedUserNum":1,"minWithdrawAmount":0.1,"timeLeft":60,"withdraw":false,"withdrawType":"PayPal",
             "withdrawTypeIcon":null}})",
         1},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        auto listener = std::make_shared<RecordingListener>();
        ASSERT_TRUE(Open(c.scene, listener)) << c.answer << "\n" << LogText();
        if (auto* board = Shown<sdk::LeaderboardView>(c.scene)) {
            EXPECT_EQ(board->inviteInfo.size(), c.rows) << c.answer;
            EXPECT_EQ(Active(c.scene, "Root/emptyTips"), c.rows == 0) << c.answer;
        }
        if (auto* prize = Shown<sdk::LumoFriendsPrizeView>(c.scene)) {
            EXPECT_EQ(prize->friends.size(), c.rows) << c.answer;
            EXPECT_FALSE(prize->btn_withdraw->interactable()) << c.answer;
        }
        Close(c.scene);
    }
}

// A code-0 answer whose data is not the page's record fails like a refusal: the loading overlay goes
// and the caller hears of it.
TEST_F(OtherServerAnswers, UnreadableDataEndsTheRequestAsAFailure) {
    Login();
    UseOtherServer();
    struct Case {
        ExtendsSceneType scene;
        const char* answer;
        bool toldListener;  // the friends prize only logs its failures
    };
    const Case cases[] = {
        {ExtendsSceneType::LeaderboardView, R"({"code":0,"msg":"","data":{"userId":"1","num":2}})", true},
        {ExtendsSceneType::LeaderboardView, R"({"code":0,"msg":"","data":[{"userId":"1","num":"many"}]})",
         true},
        {ExtendsSceneType::FriendPrize, R"({"code":0,"msg":"","data":[1,2]})", false},
        {ExtendsSceneType::FriendPrize, R"({"code":0,"msg":"","data":{"games":{"level":1}}})", false},
        {ExtendsSceneType::InviteTask, R"({"code":0,"msg":"","data":{"inviteTarget":"three"}})", true},
        {ExtendsSceneType::InviteTask, R"({"code":0,"msg":"","data":7})", true},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        auto listener = std::make_shared<RecordingListener>();
        EXPECT_FALSE(Open(c.scene, listener)) << c.answer;
        EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading)) << c.answer;
        EXPECT_EQ(!listener->calls.empty() && listener->calls.back().rfind("OnFail:", 0) == 0, c.toldListener)
            << c.answer;
        Close(c.scene);
    }
}

class FriendsPrizeGuide : public FriendsPrizeFlow {
protected:
    bool GuideSeen() const override { return false; }
};

TEST_F(FriendsPrizeGuide, RunsOnceStepByStepAndHandsOverToTheInviteGuide) {
    Login();
    sdk::LumoFriendsPrizeView* view = OpenPrize();
    ASSERT_NE(view, nullptr);
    const ExtendsSceneType prize = ExtendsSceneType::FriendPrize;
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoFriendsPrizeView::kShowFriendGuideKey, 0), 1);
    ASSERT_TRUE(view->isGuideing);
    EXPECT_TRUE(Active(prize, "guideMask"));
    EXPECT_FALSE(Active(prize, "Root/itmesbg/FriendItemContent"));
    EXPECT_FALSE(Active(prize, "Root/itmesbg/friendCount"));
    // A dollar account sees the dollar samples.
    EXPECT_EQ(Label(prize, "guideMask/items/rows/item1/money"), "200 \u2248 $0.2");
    EXPECT_EQ(Label(prize, "Root/pool/amount"), "$0.4");

    // Presses on anything but the guide's target do nothing, even when they get past the mask.
    for (engine::ui::Button* other : {view->close, view->btn_record, view->btn_rule, view->btn_board,
                                      view->btn_invite, view->guideInviteButton}) {
        other->onClick.Invoke();
        Frames(3);
    }
    // So does the back key, which presses the close button.
    EXPECT_TRUE(sdk::CloseTopView());
    Frames(3);
    EXPECT_EQ(view->guideIndex, 0);
    EXPECT_EQ(ShownView(prize), view->gameObject());
    for (ExtendsSceneType opened :
         {ExtendsSceneType::FriendWithrawRecord, ExtendsSceneType::FriendActivityRule,
          ExtendsSceneType::LeaderboardView, ExtendsSceneType::InviteTask})
        EXPECT_EQ(ShownView(opened), nullptr) << int(opened);

    auto lifted = [&](engine::ui::Canvas* c) {
        return c->overrideSorting && c->sortingOrder == view->sortingOrder + 2;
    };
    engine::ui::Canvas* canvases[] = {view->guideCanvas0, view->guideCanvas1, view->guideCanvas2,
                                      view->guideCanvas3, view->guideCanvas4, view->guideCanvas5};
    for (engine::ui::Canvas* c : canvases) ASSERT_NE(c, nullptr);
    EXPECT_TRUE(lifted(canvases[0]));
    EXPECT_EQ(Label(prize, "guideMask/textBg/guideText"), LanguagesTool::Ins().GetTextByKey("Guide1"));

    // Each "next" moves one canvas above the mask and puts the one before back.
    struct Step {
        bool amountShown, timeShown, slotShown;
    };
    const Step steps[] = {{true, false, false},  // the friend rows
                          {true, false, false},  // the pool
                          {true, false, true},   // the play task, with a sample withdraw button
                          {false, true, true},   // the countdown
                          {false, true, true}};  // the invite button
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        Tap(view->guideButton->gameObject());
        Frames(3);
        EXPECT_EQ(view->guideIndex, i + 1);
        EXPECT_FALSE(lifted(canvases[i]));
        EXPECT_TRUE(lifted(canvases[i + 1]));
        EXPECT_EQ(Label(prize, "guideMask/textBg/guideText"),
                  LanguagesTool::Ins().GetTextByKey("Guide" + std::to_string(i + 2)));
        EXPECT_EQ(Active(prize, "Root/pool/amount"), steps[i].amountShown);
        EXPECT_EQ(Active(prize, "Root/pool/time"), steps[i].timeShown);
        EXPECT_EQ(Active(prize, "Root/task/guideSlot"), steps[i].slotShown);
        EXPECT_EQ(Active(prize, "Root/task/withdrawBg"), !steps[i].slotShown);
    }
    // At the invite button, "next" is no longer the target.
    EXPECT_TRUE(Active(prize, "Root/buttons/guideInviteButton"));
    EXPECT_TRUE(Active(prize, "Root/buttons/guideHand"));
    Tap(view->guideButton->gameObject());
    Frames(3);
    EXPECT_EQ(view->guideIndex, 5);

    // The guide's invite button ends it and opens the invite task, above the page, with its guide.
    Tap(view->guideInviteButton->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::InviteTask) != nullptr; })) << LogText();
    Frames(3);
    EXPECT_FALSE(view->isGuideing);
    EXPECT_FALSE(Active(prize, "guideMask"));
    EXPECT_FALSE(lifted(canvases[5]));
    EXPECT_TRUE(Active(prize, "Root/itmesbg/FriendItemContent"));
    EXPECT_TRUE(Active(prize, "Root/itmesbg/friendCount"));
    EXPECT_TRUE(Active(prize, "Root/task/withdrawBg"));
    EXPECT_FALSE(Active(prize, "Root/task/guideSlot"));
    EXPECT_TRUE(Active(prize, "Root/pool/amount"));
    EXPECT_EQ(Label(prize, "Root/pool/amount"),
              "$" + foundation::DoubleExtensions::ToCurrencyString(view->_invitationAd.amount, true));
    engine::GameObject* invite = ShownView(ExtendsSceneType::InviteTask);
    EXPECT_TRUE(invite->GetComponent<sdk::social::LumoInviteTaskView>()->IsGuideing());
    EXPECT_GT(invite->GetComponent<engine::ui::Canvas>()->sortingOrder, view->sortingOrder + 2);
    sdk::SDKUIManager::Instance().DestroyView(ExtendsSceneType::InviteTask);
    Frames(2);

    // The page works as usual now, and a second opening shows no guide.
    Tap(view->close->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ShownView(prize) == nullptr; }));
    view = OpenPrize();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isGuideing);
    EXPECT_FALSE(Active(prize, "guideMask"));
    EXPECT_TRUE(Active(prize, "Root/itmesbg/FriendItemContent"));
    Tap(view->btn_rule->gameObject());
    EXPECT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::FriendActivityRule) != nullptr; }));
}

}  // namespace
}  // namespace social_test
