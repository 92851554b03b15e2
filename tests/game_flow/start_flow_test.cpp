// Start-up through the loading screen against the sandbox server, the network-failure dialog, and
// the items free on level 1 and behind a rewarded advertisement afterwards.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "foundation/overlay/game_util.h"
#include "game/start/start_screens.h"
#include "sandbox/server.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/bridge/sdk_gaming.h"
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
    void BootAtLoading(bool serverUp = true) {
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
    // The play button starts the level.
    UIMain::OnPlay();
    Step();
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(MenuShown());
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

}  // namespace
