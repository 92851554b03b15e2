// The revival offer against the SDK's views and advertisements: its countdown waits while anything
// of the SDK covers it (its own Continue advertisement included), the restart popup never opens
// under an advertisement nor comes back with an old score, and the reward boxes stay away while a
// level end is pending.
#include <gtest/gtest.h>

#include "engine/io/settings.h"
#include "engine/ui/text.h"
#include "game/popups/popups.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/register_features.h"
#include "sdk/ui/box_hold.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/game/play_fixture.h"

namespace {

bool Shown(engine::Component* panel) {
    return panel && panel->gameObject()->activeInHierarchy();
}

class RevivalFlowTest : public PlayTest {
protected:
    void TearDown() override {
        sdk::SDKUIManager::Instance().ResetForTests();
        PlayTest::TearDown();
        sdk::PlatformUtil::SetInstance(nullptr);
    }
    // The game at level 2 with the SDK root and the desktop advertisement bridge.
    void BootWithSdk() {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = false;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        sdk::SDKUIManager::Instance().ResetForTests();
        sdk::RegisterFeatureComponents();
        sdk::RegisterBoxComponents();
        sdk::InstallFeatureHooks();
        sdk::PlatformUtilDesktopAds::Install();
        sdk::SDKGaming::Create();
        game::BootOptions boot;
        boot.startLevel = 2;
        ASSERT_TRUE(game::BootGame(boot));
        Step();
    }
    // Plays the level out of reach of its goal until the revival panel shows.
    void LoseLevel() {
        ASSERT_TRUE(StepUntil([] { return UIGame::Instance() && GameManager::I->canHit; }, 300));
        game()->level.score = data().score + 100000;
        for (int guard = 0; guard < 200 && !game()->pop; ++guard) {
            if (Bubble* b = AutoPlayer::BestBubble()) TapBubble(b);
            Step(30);
        }
        ASSERT_TRUE(game()->pop);
        EXPECT_TRUE(sdk::RewardBoxesHeld()) << "no reward box over a pending level end";
        ASSERT_TRUE(StepUntil([] { return Shown(UIRevival::Instance()); }, 60 * 20));
    }
    sdk::DesktopAdScreen* AdScreen() {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(RevivalFlowTest, CountdownWaitsUnderItsOwnAdvertisementAndTheRestartPopupNeverOpensUnderIt) {
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    engine::Settings::SetFloat(sdk::PlatformUtilDesktopAds::kSecondsKey, 8);  // longer than the countdown
    BootWithSdk();
    LoseLevel();
    UIRevival* revival = UIRevival::Instance();
    Step(30);
    const float left = revival->time;
    TapButton(revival->btnContinue);
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }, 60));
    Step(60 * 7);
    ASSERT_NE(AdScreen(), nullptr) << "the advertisement still runs";
    EXPECT_TRUE(Shown(revival));
    EXPECT_NEAR(revival->time, left, 0.05) << "the countdown waits under the advertisement";
    EXPECT_FALSE(Shown(PopupRestart::Instance()));

    // Skipped: the facade pays on close, the level starts again and no restart popup waits.
    const int lost = game()->GetInstanceID();
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil(
        [&] { return UIGame::Instance() && UIGame::Instance()->GetInstanceID() != lost && !game()->pop; },
        300));
    Step(2);
    EXPECT_FALSE(Shown(UIRevival::Instance()));
    EXPECT_FALSE(Shown(PopupRestart::Instance()));
    EXPECT_FALSE(sdk::RewardBoxesHeld()) << "the new level frees the boxes";

    // The next loss shows the restart popup with that loss's score.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 0);
    LoseLevel();
    TapButton(UIRevival::Instance()->btnSkip);
    PopupRestart* restart = PopupRestart::Instance();
    ASSERT_TRUE(Shown(restart));
    EXPECT_EQ(restart->now->text(), std::to_string(data().scoreTemp));
}

TEST_F(RevivalFlowTest, CountdownWaitsWhileAnSdkViewIsOnTop) {
    BootWithSdk();
    LoseLevel();
    UIRevival* revival = UIRevival::Instance();
    sdk::SDKUIManager::Instance().ShowView(sdk::SceneType::AdLoad, nullptr);
    ASSERT_TRUE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::AdLoad));
    const float left = revival->time;
    Step(60 * 6);
    EXPECT_TRUE(Shown(revival));
    EXPECT_NEAR(revival->time, left, 1e-4);
    EXPECT_FALSE(Shown(PopupRestart::Instance()));

    sdk::SDKUIManager::Instance().HideView(sdk::SceneType::AdLoad);
    ASSERT_TRUE(StepUntil([] { return Shown(PopupRestart::Instance()); }, int(60 * (left + 0.5f))));
    EXPECT_FALSE(Shown(revival));
}

}  // namespace
