/*
 * Drives SinOSManager, the game's side of the reward SDK, without a real SDK behind it. Login
 * answers and currency names come from SdkLoginState, while advertisements, toasts and guides are
 * replaced by functions put into RewardSdkHooks. Balances travel from CurrencyUpdate through coin
 * events into PlayerData, and the tests watch both ends. Manager, hooks, events and player data
 * are shared by the whole process, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/events/event_ma.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_sdk_hooks.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game_fixture.h"
#include "sdk_login.h"

namespace {

class FacadeTest : public GameFixture {
protected:
    // The hooks and event handlers go first, so nothing left from an earlier test hears the reset
    // or the coin changes. The coins are set to zero after Load, which could bring back stored
    // ones.
    void SetUp() override {
        GameFixture::SetUp();
        RewardSdkHooks::Clear();
        foundation::EventMa::Clear();
        SinOSManager::Instance().ResetForTests();
        PlayerData::I().Load();
        PlayerData::I().SetSilverCoin(0);
        PlayerData::I().SetGoldCoin(0);
    }
    // The tests' hooks and handlers hold references to local variables that are gone by now, so
    // they must be removed before anything can call them.
    void TearDown() override {
        RewardSdkHooks::Clear();
        foundation::EventMa::Clear();
        GameFixture::TearDown();
    }
    SinOSManager& sdk = SinOSManager::Instance();
    SdkLoginState login;
};

TEST_F(FacadeTest, BeforeTheLoginEveryFeatureIsClosedAndTheGameIsInAuditMode) {
    EXPECT_FALSE(sdk.SceneEntrance(SceneType::Achievement));
    EXPECT_FALSE(sdk.ExtendsSceneEntrance(ExtendsSceneType::InviteTask));
    EXPECT_EQ(sdk.BalanceStatus(), 0) << "counters hidden";
    EXPECT_TRUE(sdk.AudioMode());
    // -1 stands for a balance that has not arrived yet, which keeps it apart from a real balance
    // of 0.
    EXPECT_EQ(sdk.coin, -1);
    EXPECT_EQ(sdk.cash, -1);
    // Starts at -1 so that the 0 below proves the callback ran, even though there is no login.
    int result = -1;
    sdk.GetAchieveData([&](int i) { result = i; });
    EXPECT_EQ(result, 0);
    // Openers and reports do nothing and do not fail.
    sdk.OpenPopupBox();
    sdk.OpenBubbleBox();
    sdk.OpenFloatBox();
    sdk.OpenSlot();
    sdk.TrackGamePass(3);
    sdk.OpenOfflineBox();
    EXPECT_EQ(CountLogs("OfflineBox Open"), 1);
}

TEST_F(FacadeTest, SwitchesComeFromTheLoginAnswer) {
    login.LogIn(2);
    EXPECT_EQ(sdk.BalanceStatus(), 2);
    EXPECT_FALSE(sdk.AudioMode());
    // A second answer replaces the first one completely: the balance status goes from 2 to 1 and
    // the audit switch turns on.
    login.LogIn(1, true);
    EXPECT_EQ(sdk.BalanceStatus(), 1);
    EXPECT_TRUE(sdk.AudioMode());
}

TEST_F(FacadeTest, AdvertisementFailureToastsOnlyForRewardedAndCloseGrants) {
    std::vector<std::string> toasts;
    RewardSdkHooks::showToast = [&](const std::string& key) { toasts.push_back(key); };
    // A load that fails at once.
    RewardSdkHooks::playAd = [](const std::string&, AdType, AdCallbacks cb) {
        cb[adCallbackType::loadFail]();
    };
    int ok = 0, failed = 0;
    // The failure callback runs for both kinds of advertisement, but the toast, passed as the text
    // key "6", belongs to the rewarded one.
    sdk.AdPlay(
        "continue", AdType::reward, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"6"});
    sdk.AdPlay(
        "x", AdType::Interstitial, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(toasts.size(), 1u) << "no toast for an interstitial";

    // With an advertisement module: close grants the reward, whether or not it played to the end.
    RewardSdkHooks::playAd = [](const std::string&, AdType, AdCallbacks cb) {
        cb[adCallbackType::loadShow]();
        cb[adCallbackType::close]();
    };
    // The module reports just loadShow and close, with no sign that the advertisement was watched
    // to its end. Close alone raises ok to 1, and failed keeps its 2 from before.
    sdk.AdPlay(
        "bomb", AdType::reward, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 2);
}

TEST_F(FacadeTest, BalancesBecomePlayerCoinsAndCoinEvents) {
    login.Currencies("SILVER", "GOLD");
    std::vector<float> inits;
    int gets = 0, goldGets = 0;
    foundation::EventMa::Register(SDKInitCoin::EventId(), [&](float v) { inits.push_back(v); });
    // The handler runs inside CurrencyUpdate(150) and still reads the old 120. Listeners can
    // therefore count up from the stored amount to the new one, which would break if the store
    // came first.
    foundation::EventMa::Register(GetCoin::EventId(), [&] {
        ++gets;
        EXPECT_EQ(PlayerData::I().SilverCoin(), 120.0f) << "stored after the event";
    });
    foundation::EventMa::Register(GetGoldCoin::EventId(), [&] { ++goldGets; });

    // A first balance raises SDKInitCoin with the amount and not GetCoin, since nothing was
    // earned.
    sdk.CurrencyUpdate("SILVER", 120);
    EXPECT_EQ(inits, std::vector<float>{120});
    EXPECT_EQ(gets, 0);
    EXPECT_EQ(PlayerData::I().SilverCoin(), 120);
    EXPECT_EQ(sdk.coin, 120);
    sdk.CurrencyUpdate("SILVER", 150);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(PlayerData::I().SilverCoin(), 150);
    // A falling balance is stored without GetCoin: spending coins must not look like earning them.
    sdk.CurrencyUpdate("SILVER", 100);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(PlayerData::I().SilverCoin(), 100);
    EXPECT_FALSE(sdk.ShowGuideCoin);

    // Gold: first balance 0, then 5 raises the event and asks for the coin guide.
    sdk.CurrencyUpdate("GOLD", 0);
    sdk.CurrencyUpdate("GOLD", 5);
    EXPECT_EQ(goldGets, 1);
    EXPECT_TRUE(sdk.ShowGuideGoldCoin);
    EXPECT_EQ(PlayerData::I().GoldCoin(), 5);
    // A currency that is neither of the two names is ignored and changes neither purse.
    sdk.CurrencyUpdate("OTHER", 999);
    EXPECT_EQ(PlayerData::I().GoldCoin(), 5);
    EXPECT_EQ(PlayerData::I().SilverCoin(), 100);
}

TEST_F(FacadeTest, BalanceTextsStayShortWhateverTheServerSends) {
    // Covers the edges of the short form: thousands get a K, negative amounts and NaN read as 0,
    // and amounts too large for the scale, infinity included, stop at 999Q.
    struct Case {
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {12.5, "12.5"}, {1500, "1.5K"},      {-1e18, "0"},       {-0.01, "0"},
        {1e30, "999Q"}, {std::nan(""), "0"}, {INFINITY, "999Q"}, {-INFINITY, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk.GetCurrencyString(c.amount), c.shown) << c.amount;
}

TEST_F(FacadeTest, DailyTaskGuideShowsOncePerRun) {
    int shown = 0;
    RewardSdkHooks::showDailyTaskGuide = [&] { ++shown; };
    sdk.ShowDailyTaskGuide();
    sdk.ShowDailyTaskGuide();
    EXPECT_EQ(shown, 1);
}

}  // namespace
