// The new-user envelope against the sandbox: behind its login switch, the server's amount on the
// reward view, the decline button that grows in on game time (a pause included), one withdrawal
// (after the advertisement when the server asks for one), and the refusal once it is gone.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/social/novice_task/lumo_novice_task_views.h"
#include "sdk/social/novice_task/novice_task_model.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

using sdk::ExtendsSceneType;

constexpr const char* kEnvelope = "/overseas_game_service/api/new_user_envelope";
constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";

class NoviceTaskFlowTest : public TasksTest {
protected:
    std::string ServerPatch() const override { return R"({"newUserEnvelope": {"cash": 0.5, "video": 0}})"; }
    sdk::social::LumoNoviceTaskRewardView* View() {
        auto& ui = sdk::SDKUIManager::Instance();
        if (!ui.IsShow(ExtendsSceneType::NoviceTaskReward)) return nullptr;
        auto& ref = ui.extendsViewDic[ExtendsSceneType::NoviceTaskReward];
        return ref ? ref->GetComponent<sdk::social::LumoNoviceTaskRewardView>() : nullptr;
    }
    // Opens the envelope as the game does at the first pop, and waits for the server.
    void Open(const sdk::ListenerPtr& listener) {
        const int before = SandboxRequests(kEnvelope);
        ASSERT_TRUE(sdk::FeatureRegistry::Open(ExtendsSceneType::NoviceTask, listener));
        ASSERT_TRUE(StepUntil([&] {
            return SandboxRequests(kEnvelope) == before + 1 &&
                   !sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading);
        })) << LogText();
        Step(2);
    }
    float NoThanksScale() { return View()->noThanksBtn->transform()->localScale().x; }
};

TEST_F(NoviceTaskFlowTest, ShowsTheAmountWithdrawsOnceAndIsGoneAfter) {
    Login();
    auto listener = std::make_shared<boxes_test::RecordingListener>();
    Open(listener);
    ASSERT_NE(View(), nullptr) << LogText();
    EXPECT_TRUE(Logged("上报事件：page_show 属性：{\"page_name\":\"NoviceTaskReward\"}"));
    EXPECT_NE(View()->amountText->text().find("0.5"), std::string::npos) << View()->amountText->text();
    EXPECT_TRUE(Logged("novice_task_page_show"));

    Tap(View()->withdrawBtn->gameObject());
    Step(2);
    EXPECT_EQ(View(), nullptr) << "the reward view closes at once";
    ASSERT_TRUE(StepUntil([&] { return Logged("novice_task_withdraw_success"); }, 900)) << LogText();
    EXPECT_EQ(SandboxRequests(kApply), 1);
    EXPECT_TRUE(Logged("novice_task_withdraw_click"));

    // Withdrawn: the server has no envelope any more; the listener hears it, nothing opens.
    Open(listener);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(
        Logged("<color=#FF0000>查询新人任务配置失败</color> 返回结果=the envelope was already withdrawn"));
    EXPECT_EQ(listener->calls.back(), "OnFail:the envelope was already withdrawn");
    EXPECT_TRUE(Logged("novice_task_page_show_fail"));
    EXPECT_EQ(SandboxRequests(kApply), 1) << "nothing paid twice";
}

TEST_F(NoviceTaskFlowTest, TheDeclineButtonGrowsInAfterThreeSecondsOfGameTime) {
    Login();
    Open(nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_FLOAT_EQ(NoThanksScale(), 0.0f);
    StepSeconds(1.5);
    // The app goes to the background and comes back; the delay carries on from where it was.
    engine::Engine::Get()->SetPaused(true);
    engine::Engine::Get()->SetPaused(false);
    StepSeconds(1.3);
    EXPECT_FLOAT_EQ(NoThanksScale(), 0.0f) << "not before 3 s";
    Tap(View()->noThanksBtn->gameObject());
    EXPECT_NE(View(), nullptr) << "a button of scale 0 cannot be hit";
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(NoThanksScale(), 1.0f);
    Tap(View()->noThanksBtn->gameObject());
    Step(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(Logged("novice_task_withdraw_close"));
    EXPECT_EQ(SandboxRequests(kApply), 0);
}

class NoviceTaskVideoTest : public NoviceTaskFlowTest {
protected:
    std::string ServerPatch() const override { return R"({"newUserEnvelope": {"cash": 0.5, "video": 1}})"; }
};

TEST_F(NoviceTaskVideoTest, WithdrawsOnlyAfterARewardedAdvertisement) {
    Login();
    Open(nullptr);
    ASSERT_NE(View(), nullptr);
    // The advertisement fails to load: the view stays, unlocked, nothing is withdrawn.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    View()->OnWithdrawClick();
    Step(5);
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(View()->isLockView);
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 0);

    // Skipped before its end: no reward, no withdrawal.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    View()->OnWithdrawClick();
    auto screen = [] {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return screen() != nullptr; }));
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 0.5);
    View()->OnWithdrawClick();  // locked while it plays
    screen()->Close();
    ASSERT_TRUE(StepUntil([&] { return View() && !View()->isLockView; }));
    Step(10);
    EXPECT_EQ(SandboxRequests(kApply), 0);
    EXPECT_NE(View(), nullptr);

    // Watched to its end: one withdrawal.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 0);
    View()->OnWithdrawClick();
    ASSERT_TRUE(StepUntil([&] { return Logged("novice_task_withdraw_success"); }, 900)) << LogText();
    Step(10);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(SandboxRequests(kApply), 1);
    EXPECT_EQ(CountLogged("广告播放调用->"), 3);
}

class NoviceTaskSwitchedOffTest : public NoviceTaskFlowTest {
protected:
    std::string ServerPatch() const override {
        return R"({"account": {"gameScenesMap": {"new_user_envelope": 0}}})";
    }
};

TEST_F(NoviceTaskSwitchedOffTest, TellsTheListenerAndAsksNothing) {
    Login();
    auto listener = std::make_shared<boxes_test::RecordingListener>();
    sdk::FeatureRegistry::Open(ExtendsSceneType::NoviceTask, listener);
    Step(10);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnFail:"}));
    EXPECT_EQ(SandboxRequests(kEnvelope), 0);
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
}  // namespace tasks_test
