// Start-up through the loading screen against the sandbox server, the network-failure dialog, and
// the items free on level 1 and behind a rewarded advertisement afterwards.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/overlay/game_util.h"
#include "game/popups/popups.h"
#include "game/start/start_screens.h"
#include "sandbox/server.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/scene_types.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/game/play_fixture.h"

namespace {

// A device whose network can be switched off.
struct SwitchableNetwork : engine::DeviceBackend {
    static inline int reach = 2;
    int NetworkReachability() override { return reach; }
    bool OpenURL(const std::string&) override { return false; }
    std::string GetClipboard() override { return {}; }
    void SetClipboard(const std::string&) override {}
    std::string CultureName() override { return "en-US"; }
    engine::Vec2 ScreenSize() override { return {540, 960}; }
    engine::Rect SafeArea() override { return {0, 0, 540, 960}; }
    void Vibrate(int, int) override {}
};

class StartFlowTest : public PlayTest {
protected:
    bool FirstLaunch() const override { return true; }
    void SetUp() override {
        PlayTest::SetUp();
        SwitchableNetwork::reach = 2;
        engine::Device::SetBackend(std::make_unique<SwitchableNetwork>());
        sdk::SDKConfig::Reload();
        sdk::FrameConst::ResetLogin();
        sdk::ScoreInfoSys::Reset();
    }
    void TearDown() override {
        PlayTest::TearDown();
        server.reset();
        engine::Device::SetBackend(engine::CreateDesktopDeviceBackend());
    }
    // The app, the sandbox on loopback (or a dead address), the SDK root and the loading screen.
    void BootAtLoading(bool serverUp = true, bool audit = false) {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = false;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        sandbox::ServerOptions options;
        options.configPatch = R"({"server":{"keepAliveMaxCount":1}})";
        server = std::make_unique<sandbox::Server>(std::move(options));
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        int port = server->Port();
        if (!serverUp) server.reset();
        sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(port));
        sdk::SDKGaming::Create();
        game::BootOptions boot;
        boot.loadingScreen = true;
        boot.audit = audit;
        ASSERT_TRUE(game::BootGame(boot));
        Step();
    }
    bool MenuShown() {
        UIMain* menu = UIMain::Instance();
        return menu && menu->gameObject()->activeInHierarchy();
    }
    std::unique_ptr<sandbox::Server> server;
};

TEST_F(StartFlowTest, LogsInAndOpensTheMenuAfterTheBar) {
    BootAtLoading();
    ASSERT_NE(UILoad::Instance(), nullptr);
    EXPECT_FALSE(MenuShown());
    // About 100 frames of bar; the login answers within them.
    ASSERT_TRUE(StepUntil([&] { return MenuShown(); }, 400));
    Step();  // the menu starts
    EXPECT_TRUE(UILoad::Instance()->loadFinished);
    EXPECT_TRUE(UILoad::Instance()->initFinished);
    EXPECT_FALSE(UILoad::Instance()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(GameManager::mAuditMode);
    EXPECT_TRUE(sdk::FrameConst::loginInfo.has_value());
    EXPECT_EQ(PlayerData::I().Guide(), 1);  // first launch: the "start" guide ran
    // The menu shows the title, the level the play button starts and the balance.
    engine::Transform* menu = UIMain::Instance()->transform();
    ASSERT_NE(menu->Find("Logo"), nullptr);
    EXPECT_NE(menu->Find("Logo")->gameObject()->GetComponent<engine::ui::Image>()->sprite(), nullptr);
    auto* level = menu->Find("Level")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(level->text(), i18n::t("22", "1"));
    engine::GameObject* balance = menu->Find("Balance")->gameObject();
    EXPECT_EQ(balance->activeSelf(), SinOSManager::Instance().BalanceStatus() != 0);
    EXPECT_EQ(menu->Find("Balance/Value")->gameObject()->GetComponent<engine::ui::Text>()->text(),
              SinOSManager::Instance().GetCurrencyString(PlayerData::I().GoldCoin()));
    ASSERT_NE(UILoad::Instance()->transform()->Find("Logo"), nullptr) << "the loading screen shows the title";
    // The play button starts the level.
    UIMain::OnPlay();
    Step();
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(MenuShown());
}

TEST_F(StartFlowTest, AuditFlagHoldsAuditModeAfterALoginThatSwitchesItOff) {
    BootAtLoading(true, true);
    ASSERT_TRUE(StepUntil([&] { return MenuShown(); }, 400));
    ASSERT_TRUE(sdk::FrameConst::loginInfo.has_value());
    EXPECT_FALSE(sdk::FrameConst::loginInfo->configDto.mstatus) << "the sandbox answers audit off";
    EXPECT_TRUE(GameManager::mAuditMode);
    EXPECT_TRUE(SinOSManager::Instance().AudioMode());
}

TEST_F(StartFlowTest, FailedLoginRunsInAuditMode) {
    BootAtLoading(false);
    ASSERT_TRUE(StepUntil([&] { return MenuShown(); }, 1200));
    EXPECT_TRUE(GameManager::mAuditMode);
    EXPECT_TRUE(SinOSManager::Instance().AudioMode());
}

TEST_F(StartFlowTest, MissingNetworkRetriesFiveTimesThenAsksUntilItIsBack) {
    SwitchableNetwork::reach = 0;
    BootAtLoading();
    // Checks at 0, 1, 2, 3 and 4 s; the fifth failure opens the dialog instead of a retry.
    Step(60 * 5 + 10);
    UILoad* load = UILoad::Instance();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->loop, 4);
    EXPECT_FALSE(load->initFinished);
    EXPECT_FALSE(MenuShown());
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* dialog = overlay->modal();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->activeInHierarchy());
    auto* desc = dialog->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(desc->text(), i18n::t("5"));
    // The network returns; the confirm checks again and the start-up goes on.
    SwitchableNetwork::reach = 2;
    dialog->transform()->Find("btnConfirm")->gameObject()->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(StepUntil([&] { return MenuShown(); }, 600));
    EXPECT_FALSE(GameManager::mAuditMode);
}

// The sandbox's default box settings: a new player meets no reward box while playing level 1, even
// popping the smallest groups (the most pops a board gives), and the first box comes with the first
// pop past them on level 2.
TEST_F(StartFlowTest, NoRewardBoxOpensBeforeLevelOneIsWon) {
    // The daily sign-in and offline box would cover the board after the login and at the level start.
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
    sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    BootAtLoading();
    ASSERT_TRUE(StepUntil([&] { return MenuShown(); }, 400));
    if (GameManager::I) GameManager::I->hasSignin = true;
    UIMain::OnPlay();
    Step();
    ASSERT_NE(game(), nullptr);
    auto boxShown = [] {
        sdk::SDKUIManager& ui = sdk::SDKUIManager::Instance();
        return ui.IsShow(sdk::SceneType::PopupBox) || ui.IsShow(sdk::SceneType::BubbleBox) ||
               ui.IsShow(sdk::SceneType::FloatBox);
    };
    auto popAndSettle = [&](AutoPolicy policy) {
        // The achievement bar's settlement would cover some pops; only the boxes' occasions count here.
        game()->achievementBar = nullptr;
        Bubble* b = AutoPlayer::PickBubble(policy);
        if (!b) return false;
        TapBubble(b);
        // A box's start answer may land a while after the pop: wait for it (and for the pop's other
        // requests), so the next pop is not counted as the occasion before it.
        StepUntil(
            [&] {
                // The first pop offers the new-player envelope; the player declines it.
                if (sdk::SDKUIManager::Instance().IsShow(sdk::ExtendsSceneType::NoviceTaskReward))
                    sdk::SDKUIManager::Instance().DestroyView(sdk::ExtendsSceneType::NoviceTaskReward);
                return boxShown();
            },
            40);
        return true;
    };
    ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 300));
    game()->level.score = 1;  // won however it is played
    int pops = 0;
    // Falling bubbles can make new groups after the board seemed stuck: play until the level ends.
    for (int guard = 0; guard < 200 && !game()->pop; ++guard) {
        if (!popAndSettle(AutoPolicy::Smallest)) {
            Step(30);
            continue;
        }
        ++pops;
        ASSERT_FALSE(boxShown()) << "a reward box on level 1 after " << pops << " pops";
    }
    ASSERT_TRUE(StepUntil(
        [] { return UIWin::Instance() && UIWin::Instance()->gameObject()->activeInHierarchy(); }, 60 * 20))
        << pops << " pops";
    EXPECT_FALSE(boxShown());
    // The slot machine opens over a won level; the player closes it before the next one.
    auto closeSlot = [&] {
        sdk::SDKUIManager& ui = sdk::SDKUIManager::Instance();
        StepUntil([&] { return ui.IsShow(sdk::SceneType::Slot); }, 120);
        ui.DestroyView(sdk::SceneType::Slot);
        Step(2);
    };
    // Later levels, won each time, until the first box comes.
    int later = 0;
    for (int level = 2; level <= 4 && !boxShown(); ++level) {
        closeSlot();
        UIWin::Instance()->nextBtn->Press();
        ASSERT_TRUE(
            StepUntil([&] { return game() && game()->level.level == level && GameManager::I->canHit; }, 600));
        game()->level.score = 1;
        for (int guard = 0; guard < 200 && !game()->pop && !boxShown(); ++guard) {
            if (popAndSettle(AutoPolicy::Biggest))
                ++later;
            else
                Step(30);
        }
        if (!boxShown()) {
            ASSERT_TRUE(StepUntil(
                [] { return UIWin::Instance() && UIWin::Instance()->gameObject()->activeInHierarchy(); },
                60 * 20));
        }
    }
    ASSERT_TRUE(boxShown()) << pops << " pops on level 1, " << later << " later";
    EXPECT_EQ(pops + later, 36) << "the first box comes on the 36th occasion";
}

}  // namespace
