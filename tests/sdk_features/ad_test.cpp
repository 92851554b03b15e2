// Advertisements: the callback map runs each action once, the music pauses and resumes, the
// loading cover counts its dots, and the desktop bridge's tester switches (simulated screen,
// failing loads) answer as the native side would.
#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/ui/text.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/lumo_ad_load_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/stand_in_screen.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

using sdk::adCallbackType;
using sdk::SceneType;

// The music hooks and the recorded callbacks all write to the one list events_, so comparing it
// checks the order between music and callbacks as well as which of them ran.
class Ads : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Installed after the base set-up and anew for each test. They capture this, so they write
        // into the list of the test that is running.
        sdk::AdModel::pauseMusic = [this] { events_.push_back("music paused"); };
        sdk::AdModel::resumeMusic = [this] { events_.push_back("music resumed"); };
    }
    /// A map recording every event into events_.
    sdk::AdCallbacks Recording(std::initializer_list<adCallbackType> types) {
        sdk::AdCallbacks map;
        // Only the listed types get an entry. An event that isn't in the list leaves no trace in
        // events_, so a test has to name a type here to prove that it did or didn't run.
        for (adCallbackType t : types) map[t] = [this, t] { events_.push_back(sdk::AdCallbackTypeName(t)); };
        return map;
    }
    bool LoadCoverUp() { return sdk::SDKUIManager::Instance().IsShow(SceneType::AdLoad); }
    std::vector<std::string> events_;
};

TEST_F(Ads, EachActionRunsAtMostOnceAndTheCoverHidesOnEveryAnswer) {
    sdk::AdPlayback play("bomb", Recording({adCallbackType::close, adCallbackType::rewardFinish}));
    // The cover is put up by hand, because this test feeds answers to AdPlayback directly instead
    // of going through AdModel::Play.
    sdk::SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
    play.OnAnswer("loadShow");
    EXPECT_FALSE(LoadCoverUp()) << "an answer without an action still hides the cover";
    EXPECT_EQ(events_, (std::vector<std::string>{"music paused"}));

    play.OnAnswer("rewardFinish");
    play.OnAnswer("close");
    play.OnAnswer("close");
    play.OnAnswer("no such event");
    // The second "close" finds its action used up, so "close" appears once, while the music is
    // resumed on both answers. The unknown event adds nothing to the list and is only logged.
    EXPECT_EQ(events_, (std::vector<std::string>{"music paused", "rewardFinish", "music resumed", "close",
                                                 "music resumed"}));
    // Both actions have been taken out of the map, which is how a repeated answer finds nothing to
    // run.
    EXPECT_TRUE(play.pending().empty());
    EXPECT_TRUE(Logged("answer = no such event"));
}

TEST_F(Ads, TheDefaultAnswersRunLoadFinishAndCloseBeforePlayReturns) {
    sdk::AdModel::Play("fresh", sdk::AdType::reward, sdk::BannerType::size_smart,
                       Recording({adCallbackType::loadShow, adCallbackType::playFinish, adCallbackType::close,
                                  adCallbackType::loadFail}));
    // No frame is stepped between Play and this check, so the answers were all given inside the
    // call. loadFail was recorded too and is missing here, as the load worked.
    EXPECT_EQ(events_,
              (std::vector<std::string>{"music paused", "loadShow", "playFinish", "music resumed", "close"}));
    EXPECT_TRUE(Logged("广告播放调用-> adPlacement = fresh, adType = reward"));
    // The view exists but is hidden, which tells a cover that was shown and taken away from one
    // that was never made.
    EXPECT_NE(sdk::SDKUIManager::Instance().GetView(SceneType::AdLoad), nullptr) << "the cover was made";
    EXPECT_FALSE(LoadCoverUp());
}

TEST_F(Ads, TheFailSwitchAnswersLoadFailOnly) {
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    // Both switches are set to show which one decides: with the fail switch on, no screen is
    // built.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);  // failing wins
    sdk::AdModel::Play(
        "same", sdk::AdType::reward, sdk::BannerType::size_smart,
        Recording({adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::close}));
    // No "music paused" and no "close": a failed load stops before the advertisement is shown, so
    // there is no music to bring back.
    EXPECT_EQ(events_, (std::vector<std::string>{"loadFail"}));
    EXPECT_EQ(engine::GameObject::Find("DesktopAdScreen(Clone)"), nullptr);
}

// One play of the simulated screen: watchToEnd lets the countdown run out before the button is
// tapped, and expected is the full list of events, music included.
struct ScreenCase {
    sdk::AdType type;
    bool watchToEnd;
    std::vector<std::string> expected;
};

class SimulatedScreen : public Ads, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SimulatedScreen, AnswersLikeTheNativeSide) {
    const ScreenCase c = GetParam();
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    // Two seconds of countdown keep the watched cases short; the frames stepped further down must
    // cover this value.
    engine::Settings::SetFloat(sdk::PlatformUtilDesktopAds::kSecondsKey, 2);
    sdk::AdModel::Play("continue", c.type, sdk::BannerType::size_smart,
                       Recording({adCallbackType::loadShow, adCallbackType::playFinish,
                                  adCallbackType::rewardFinish, adCallbackType::close}));
    EXPECT_TRUE(LoadCoverUp()) << "the cover stays while the advertisement loads";
    // Neither the music nor a callback may react before the screen is up, so loading alone doesn't
    // silence the game.
    EXPECT_TRUE(events_.empty());
    Frames(40);  // past the simulated load
    EXPECT_FALSE(LoadCoverUp());
    engine::GameObject* screen = engine::GameObject::Find("DesktopAdScreen(Clone)");
    ASSERT_NE(screen, nullptr);
    auto* ad = screen->GetComponent<sdk::DesktopAdScreen>();
    // The testers' tools list it beside the SDK's views, busy while it counts down.
    const auto listed = [] {
        // Both returns must have the same type for the lambda to deduce one, hence the cast of the
        // null. The comparison goes through string_view so that the text is compared and not the
        // pointers.
        for (const sdk::StandInScreen* s : sdk::StandInScreen::Live())
            if (std::string_view(s->ScreenName()) == "advertisement") return s;
        return static_cast<const sdk::StandInScreen*>(nullptr);
    };
    ASSERT_EQ(listed(), static_cast<const sdk::StandInScreen*>(ad));
    EXPECT_EQ(listed()->ScreenObject(), screen);
    EXPECT_TRUE(listed()->ScreenBusy());
    EXPECT_EQ(ad->placementText->text(),
              std::string(c.type == sdk::AdType::reward ? "Rewarded video" : "Interstitial") + " · continue");
    // A rewarded video warns that a skip loses the reward, while an interstitial has nothing to
    // lose and only says "Skip".
    const char* counting = c.type == sdk::AdType::reward ? "Skip (no reward)" : "Skip";
    EXPECT_EQ(ad->skipLabel->text(), counting) << "nothing pays on a skip of this placement";
    if (c.watchToEnd) {
        // At 60 frames a second the two seconds take 120 frames; the other five are a margin.
        Frames(125);
        EXPECT_TRUE(ad->finished());
        EXPECT_FALSE(listed()->ScreenBusy());
        EXPECT_EQ(ad->skipLabel->text(), "Close");
    }
    // The same button serves both endings. Tapped during the countdown it skips, tapped after it
    // closes, and the expected events tell the two apart.
    Tap(Find(screen, "content/skip"));
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("DesktopAdScreen(Clone)"), nullptr);
    EXPECT_EQ(listed(), nullptr) << "a closed screen leaves the list";
    EXPECT_EQ(events_, c.expected);
}

// A reward watched to the end gives playFinish and rewardFinish. Skipped, it gives neither, only
// the close. An interstitial watched to the end gives playFinish but no rewardFinish, although its
// map asks for one.
INSTANTIATE_TEST_SUITE_P(
    Plays, SimulatedScreen,
    ::testing::Values(
        ScreenCase{sdk::AdType::reward,
                   true,
                   {"music paused", "loadShow", "playFinish", "rewardFinish", "music resumed", "close"}},
        ScreenCase{sdk::AdType::reward, false, {"music paused", "loadShow", "music resumed", "close"}},
        ScreenCase{sdk::AdType::Interstitial,
                   true,
                   {"music paused", "loadShow", "playFinish", "music resumed", "close"}}));

TEST_F(Ads, TheLoadingCoverCountsDotsEveryHalfSecond) {
    sdk::SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
    auto* view =
        sdk::SDKUIManager::Instance().GetView(SceneType::AdLoad)->GetComponent<sdk::LumoAdLoadView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text->text(), "ad loading");
    std::vector<std::string> seen;
    // Five half-second steps give 1, 2, 3, 0 and 1 dots: the count goes back to none after three.
    for (int step = 0; step < 5; ++step) {
        Frames(30);  // half a second
        seen.push_back(view->text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ad loading.", "ad loading..", "ad loading...", "ad loading",
                                              "ad loading."}));
    sdk::SDKUIManager::Instance().HideView(SceneType::AdLoad);
    sdk::SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
    // The loop left one dot on the label, so finding none here shows that the text was reset by
    // the new showing and not left over.
    EXPECT_EQ(view->text->text(), "ad loading") << "each showing starts without dots";
}

}  // namespace
}  // namespace feature_test
