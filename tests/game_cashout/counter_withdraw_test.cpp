// The play screen's cash counter opens the coin cash-out: on desktop the simulated native
// withdrawal page, which withdraws from the sandbox; when it closes the SDK reads the balances
// again and the counter shows the new one.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/records/game_manager.h"
#include "game/start/start_screens.h"
#include "sandbox/server.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_withdraw_page.h"
#include "sdk/desktop/platform_util_desktop_cashout.h"
#include "tests/game/play_fixture.h"

namespace {

class CounterWithdrawTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        sdk::PlatformUtilDesktopCashout::Install();
        sdk::SDKConfig::Reload();
        sdk::FrameConst::ResetLogin();
        sdk::ScoreInfoSys::Reset();
        // The daily sign-in and offline box would open over the screen after the login.
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    }
    void TearDown() override {
        PlayTest::TearDown();
        server.reset();
    }
    // The app, the sandbox (a dollar account with 6 in cash), the login through the loading
    // screen, and the play screen.
    void BootToPlay() {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = false;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        sandbox::ServerOptions options;
        options.configPatch = R"({"server": {"keepAliveMaxCount": 1}, "coins": [
          {"sysCode": "SILVER_COIN", "configName": "Silver Coin", "icon": "", "withdrawAble": 0,
           "convertCoin": 10000, "initial": 0, "cash": false},
          {"sysCode": "GOLD_COIN", "configName": "Cash", "icon": "", "withdrawAble": 1, "convertCoin": 1,
           "initial": 6, "cash": true,
           "withdraw": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 5}], "reuse": "none",
                        "withdrawType": "PayPal"}}]})";
        server = std::make_unique<sandbox::Server>(std::move(options));
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));
        sdk::SDKGaming::Create();
        game::BootOptions boot;
        boot.loadingScreen = true;
        ASSERT_TRUE(game::BootGame(boot));
        // Nor does the first level start open the sign-in over the board.
        if (GameManager::I) GameManager::I->hasSignin = true;
        ASSERT_TRUE(StepUntil(
            [&] { return UIMain::Instance() && UIMain::Instance()->gameObject()->activeInHierarchy(); },
            600));
        ASSERT_TRUE(StepUntil([&] { return SinOSManager::Instance().cash >= 0; }, 600));
        UIMain::OnPlay();
        Step(2);
        ASSERT_NE(game(), nullptr);
    }
    sdk::DesktopWithdrawPage* Page() { return sdk::DesktopWithdrawPage::Current(); }
    bool PageReady() { return Page() && !Page()->busy() && Page()->statusText->text() == "Choose an amount"; }
    std::unique_ptr<sandbox::Server> server;
};

TEST_F(CounterWithdrawTest, CashCounterOpensTheWithdrawalPageAndShowsTheNewBalance) {
    BootToPlay();
    engine::ui::Text* counter = game()->mGoldCoinNum;
    ASSERT_NE(counter, nullptr);
    EXPECT_FLOAT_EQ(game()->goldCoin.value(), 6);
    Step(60 * 5);  // the level banner has gone
    TapButton(counter->transform()->parent()->gameObject()->GetComponent<engine::ui::Button>());
    ASSERT_TRUE(StepUntil([&] { return PageReady(); }, 600));

    TapButton(Page()->tierButtons[1]);  // 5
    ASSERT_TRUE(StepUntil([&] { return PageReady() && Page()->tierLabels[0]->text() == "1"; }, 600));
    TapButton(Page()->closeButton);
    EXPECT_EQ(Page(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return SinOSManager::Instance().cash == 1; }, 600));
    ASSERT_TRUE(StepUntil([&] { return game()->goldCoin.value() == 1; }, 120));
}

}  // namespace
