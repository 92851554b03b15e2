// The road of one pop from the facade's call to the settlement: the popup box asks the server,
// shows under the box timing rule, opens (after a rewarded advertisement when the server asks for
// one), bursts, pays through the settlement and counts its interval from its closing.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/boxes/lumo_popup_box_view.h"
#include "sdk/ui/box_hold.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

// Feeds both the server patch and the wait at the end of the road test, which keeps the two in
// step.
constexpr int kLockInterval = 4;

// Runs each test twice: the parameter decides whether the server asks for an advertisement before
// the box opens.
class PopupRoadTest : public BoxesTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Video() const { return GetParam(); }
    // The popup box's start requests sent so far.
    int StartsSent() const {
        // The game code is part of the searched text, so start requests for other boxes are not
        // counted.
        return CountLogged("/api/game/start ,参数={\"data\":{\"gameCode\":\"Openbox__popup\"}}");
    }
    std::string ServerPatch() const override {
        // The nested braces build objects from key and value pairs. With an advertisement the
        // result holds, under games and Openbox__popup, video 1, firstTimes 1 and lockInterval 4.
        return nlohmann::json{
            {"games",
             {{"Openbox__popup",
               {{"video", Video() ? 1 : 0}, {"firstTimes", 1}, {"lockInterval", kLockInterval}}}}}}
            .dump();
    }
    // One pop: the facade's call, answered by the server.
    void Pop(const sdk::ListenerPtr& listener) {
        // Taken before the call, so start requests from earlier in the test, including those of
        // ServerPlaysToday, do not matter. Callers look at the view straight after Pop, without
        // stepping further.
        const int before = StartsSent();
        sdk::OpenPopupBox(listener);
        ASSERT_TRUE(StepUntil([&] { return StartsSent() == before + 1; })) << LogText();
    }
};

TEST_P(PopupRoadTest, PopShowsTheBoxUnderTheIntervalRuleAndPaysThroughTheSettlement) {
    Login();
    auto listener = std::make_shared<RecordingListener>();

    // The first occasion only counts (firstTimes = 1).
    Pop(listener);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_TRUE(Logged("配置首次出现时机"));
    // An occasion that is merely counted is not a failure, so the listener hears nothing, not even
    // OnFail.
    EXPECT_TRUE(listener->calls.empty());

    Pop(listener);
    engine::GameObject* view = ShownView(SceneType::PopupBox);
    ASSERT_NE(view, nullptr) << LogText();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
    EXPECT_TRUE(Logged("<color=#737373>上报事件：page_show 属性：{\"page_name\":\"popbox\"}</color>"));
    EXPECT_FALSE(sdk::PopupBoxModel::Instance().isLoading) << "the game opens it without a loading view";
    // The advertisement mark shows exactly when opening plays one; the coin is the prize's currency.
    Step(1);
    // Comparing with Video() checks both directions: the mark must be there with an advertisement
    // and absent without one.
    EXPECT_EQ(ViewPart(SceneType::PopupBox, "content/openBtn/row/playIcon")->activeSelf(), Video());
    auto* popup = view->GetComponent<sdk::LumoPopupBoxView>();
    // The icon is looked up by the sysCode of the prize, so the check holds whichever currency the
    // server pays in.
    const std::string& prizeCoin = sdk::PopupBoxModel::Instance().commonData.userCoin->sysCode;
    for (const sdk::CoinCodes& currency : sdk::SDKConfig::Instance().currencyConfig)
        if (currency.sysCode == prizeCoin) {
            EXPECT_EQ(popup->coinIcon->sprite(), currency.Icon()) << prizeCoin;
        }
    // A second pop while it is shown asks nothing.
    const int starts = StartsSent();
    // Called directly, because Pop would wait for a request that must not be sent.
    sdk::OpenPopupBox(listener);
    Step(2);
    EXPECT_EQ(StartsSent(), starts);

    Step(40);  // the panel has scaled in
    Tap(ViewPart(SceneType::PopupBox, "content/openBtn"));
    // The tap locks the view, and it has to stay locked until the settlement takes over; the loop
    // below checks this on every frame.
    EXPECT_TRUE(popup->isLockView);
    // The open button's report carries "check-day" as null outside the sign-in.
    const std::string status = Video() ? "2" : "1";
    EXPECT_TRUE(Logged("<color=#737373>上报事件：buttom_click 属性：{\"buttom_stutas\":\"" + status +
                       "\",\"check-day\":null,\"page_name\":\"popbox\"}</color>"))
        << LogText();
    EXPECT_EQ(Logged("广告播放调用-> adPlacement = PopupBox, adType = reward"), Video());

    // Paid: the box swells, squeezes and bursts open, then the settlement takes over.
    ASSERT_TRUE(StepUntil([&] { return !FinishedCodes().empty(); })) << LogText();
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Openbox__popup"}));
    // The box is destroyed while the loop runs. The reference turns false then, where a plain
    // pointer would be left dangling.
    engine::Ref<engine::Transform> box(popup->boxBtn->transform());
    float smallest = box->localScale().x, largest = smallest;
    int frames = 0;
    // The limit of 120 frames is 2 s, so a burst that never ends fails the assertion below rather
    // than looping forever.
    for (; frames < 120 && !ShownView(SceneType::Settlement); ++frames) {
        EXPECT_TRUE(popup->isLockView);
        Step(1);
        // Checked after the step and before the scale is read, since that very step may have
        // destroyed the box.
        if (!box) break;
        smallest = std::min(smallest, box->localScale().x);
        largest = std::max(largest, box->localScale().x);
    }
    ASSERT_NE(ShownView(SceneType::Settlement), nullptr) << LogText();
    // 0.8 s is 48 frames; the tolerance of 0.06 s accepts 45 to 51 of them.
    EXPECT_NEAR(frames / 60.0, 0.8, 0.06) << "the burst takes 0.8 s";
    // The scale is sampled once a frame and can miss the exact extreme, which the 0.02 allows for.
    EXPECT_NEAR(smallest, 0.7f, 0.02f);
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr) << "the box closes as the settlement opens";
    EXPECT_EQ(listener->calls.back(), "OnDestroy");

    // The settlement shows the paid prize; the reply's balance reaches the game.
    ASSERT_TRUE(sdk::SettlementModel::data.has_value());
    const sdk::HVDataCommon& paid = *sdk::SettlementModel::data;
    ASSERT_TRUE(paid.award && paid.userCoin);
    EXPECT_GT(paid.award->amount, 0);
    EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::PopupBox);
    EXPECT_EQ(sdk::SettlementModel::gameCode, sdk::GameCode::Openbox__popup);
    ASSERT_FALSE(balances.empty());
    // An exact comparison of the amounts is fine here, because both come from the same reply and
    // nothing is calculated in between.
    EXPECT_EQ(balances.back(), std::make_pair(paid.userCoin->sysCode, paid.userCoin->coin));
    EXPECT_EQ(ServerPlaysToday("Openbox__popup"), 1);

    const std::vector<std::string> clips = PlayedClips();
    // Clips are logged with their full resource path, so the folder is put in front of the short
    // name.
    auto played = [&](const std::string& name) {
        return std::find(clips.begin(), clips.end(), "Sounds/SDK/" + name) != clips.end();
    };
    EXPECT_TRUE(played("GameEnsure")) << ::testing::PrintToString(clips);
    EXPECT_TRUE(played("GameAward")) << ::testing::PrintToString(clips);

    // The interval counts from the closing.
    EXPECT_NEAR(sdk::PopupBoxModel::Instance().lastShowTime, sdk::ViewModelBase::Now(), 1.5);
    // A fresh listener, so that the calls of the first box stay separate.
    auto later = std::make_shared<RecordingListener>();
    // The request goes out even during the interval; the rule is applied to the answer, which is
    // why Pop succeeds and yet no view appears.
    Pop(later);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_TRUE(Logged("距离上次出现时间"));
    // 4.5 s, half a second beyond the interval of 4.
    StepSeconds(kLockInterval + 0.5);
    Pop(later);
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);
}

TEST_P(PopupRoadTest, AHeldBoxAnsweredLateDoesNotShow) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    Pop(listener);  // the first occasion only counts
    // The pop's request is on its way when the level end holds the boxes.
    const int before = StartsSent();
    // Pop would wait for the answer, but the hold has to be set while the request is still on its
    // way.
    sdk::OpenPopupBox(listener);
    sdk::HoldRewardBoxes(true);
    ASSERT_TRUE(StepUntil([&] { return StartsSent() == before + 1; })) << LogText();
    Step(5);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_TRUE(Logged("PopupBox held: a level end is pending")) << LogText();
    // Releasing the hold does not start an interval: the next pop shows the box at once. It also
    // clears the shared hold for whatever runs afterwards.
    sdk::HoldRewardBoxes(false);
    Pop(listener);
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);
}

TEST_P(PopupRoadTest, APopWhileTheLastPopsRequestIsOnItsWayAsksNothing) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    // Both outcomes of an answer are covered: the first occasion is counted without a view, the
    // second shows one. Each has to end the waiting state, or the next occasion's request would
    // never be sent.
    for (int occasion = 1; occasion <= 2; ++occasion) {
        SCOPED_TRACE(occasion);
        sdk::OpenPopupBox(listener);
        // Dropped, not queued: the count stays at one request per occasion even after the answer.
        sdk::OpenPopupBox(listener);  // the next pop, before the server has answered
        ASSERT_TRUE(StepUntil([&] { return StartsSent() == occasion; })) << LogText();
        // Half a second in which a delayed second request would turn up in the log.
        Step(30);
        EXPECT_EQ(StartsSent(), occasion);
    }
    // The first occasion only counted (firstTimes = 1); the second shows the box, once.
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
    // The listener could miss a second view opened without it, so the page report is counted as
    // well.
    EXPECT_EQ(CountLogged("上报事件：page_show 属性：{\"page_name\":\"popbox\"}"), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAdvertisement, PopupRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the last part of the test's name, where a plain Bool would
                             // print as 0 or 1.
                             return info.param ? "AdvertisementFirst" : "NoAdvertisement";
                         });

// A popup box that is shown at once and asks for a rewarded advertisement.
class PopupBoxTest : public BoxesTest {
protected:
    // The box shows on the first call because firstTimes is 0, and video 1 sends every opening
    // through the advertisement, whose failures are tested here.
    std::string ServerPatch() const override {
        return R"({"games": {"Openbox__popup": {"video": 1, "firstTimes": 0, "lockInterval": 60}}})";
    }
    // Logs in by itself, so a test must set beforehand whatever has to hold when the view is
    // created, such as the language. Gives null when the box did not show; callers assert on that.
    sdk::LumoPopupBoxView* ShowPopup() {
        Login();
        sdk::OpenPopupBox(nullptr);
        EXPECT_TRUE(StepUntil([&] { return ShownView(SceneType::PopupBox) != nullptr; })) << LogText();
        Step(40);
        engine::GameObject* view = ShownView(SceneType::PopupBox);
        return view ? view->GetComponent<sdk::LumoPopupBoxView>() : nullptr;
    }
    engine::GameObject* OpenButton() { return ViewPart(SceneType::PopupBox, "content/openBtn"); }
    sdk::DesktopAdScreen* AdScreen() {
        // Looked up by the name of the instantiated prefab. There is no such object until the
        // advertisement screen opens, so null is a normal answer.
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(PopupBoxTest, AdvertisementThatFailsToLoadUnlocksAndSendsNothing) {
    sdk::LumoPopupBoxView* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    // Set after the box is shown and before the tap, so the failure hits the advertisement alone.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    Tap(OpenButton());
    Step(5);
    EXPECT_FALSE(popup->isLockView);
    // The player hears why, and the button is back.
    ASSERT_NE(sdk::LumoToastView::Instance, nullptr);
    EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(),
              "The video isn't ready yet. Please try again later.");
    EXPECT_TRUE(OpenButton()->GetComponent<engine::ui::Button>()->interactable());
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr) << "the box stays offered";
    // No advertisement was watched, so the server must not be asked to pay.
    EXPECT_TRUE(FinishedCodes().empty());

    // The next try, with advertisements back, pays.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 0);
    // The same view is tapped again, which proves that the failure left the lock and the button
    // usable.
    Tap(OpenButton());
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Openbox__popup"}));
}

TEST_F(PopupBoxTest, AdvertisementClosedWithoutRewardUnlocksAndSendsNothing) {
    sdk::LumoPopupBoxView* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    // Brings up an advertisement screen that the test can close itself; in the other tests the
    // advertisement completes without help.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    Tap(OpenButton());
    EXPECT_FALSE(OpenButton()->GetComponent<engine::ui::Button>()->interactable()) << "waits while it loads";
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    EXPECT_TRUE(popup->isLockView);
    // Half a second past loading, so the advertisement is running when the calls below arrive.
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 0.5);
    // Open and no-thanks do nothing while the advertisement runs.
    popup->Open();
    popup->NoThanks();
    // The one playback is the tap's; Open, called during it, added none.
    EXPECT_EQ(CountLogged("广告播放调用->"), 1);
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);

    AdScreen()->Close();  // skipped before the end: no reward
    ASSERT_TRUE(StepUntil([&] { return !popup->isLockView; }));
    EXPECT_TRUE(OpenButton()->GetComponent<engine::ui::Button>()->interactable());
    // Leaves half a second for a payment request that should not come.
    Step(30);
    EXPECT_TRUE(FinishedCodes().empty());
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_EQ(ServerPlaysToday("Openbox__popup"), 0);
}

TEST_F(PopupBoxTest, EveryLabelComesFromTheTextTable) {
    // Changed before the popup exists, so its labels are filled in the new language from the
    // start.
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::RU));
    sdk::LumoPopupBoxView* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    auto label = [&](const char* path) {
        return ViewPart(SceneType::PopupBox, path)->GetComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(label("content/title/text"), LanguagesTool::Ins().GetTextByKey("LuckyGift"));
    // The literal backs up the lookup above: if the table gave the same wrong text to both sides,
    // the first comparison alone would pass.
    EXPECT_EQ(label("content/title/text"), "Счастливый подарок!");
    EXPECT_EQ(label("content/hint/text"), "Откройте и выиграйте");
    EXPECT_EQ(label("content/openBtn/row/label"), LanguagesTool::Ins().GetTextByKey("Open"));
    EXPECT_EQ(label("content/noThanks"), LanguagesTool::Ins().GetTextByKey("NoThanks"));
    // Rules out a fallback to the English text, which the comparison with the table could not
    // notice.
    EXPECT_NE(label("content/noThanks"), "No, thanks");
    // The language tool is shared, so the setting is put back for later tests.
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::NONE));
}

TEST_F(PopupBoxTest, NoThanksClosesWithTheCancelReportAndStartsTheInterval) {
    sdk::LumoPopupBoxView* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    Tap(ViewPart(SceneType::PopupBox, "content/noThanks"));
    Step(2);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    EXPECT_TRUE(
        Logged("<color=#737373>上报事件：buttom_click_cancel 属性：{\"page_name\":\"popbox\"}</color>"));
    // The popup closed at most two stepped frames ago, hence the narrow tolerance. Declining
    // counts as a showing and starts the interval, just as a paid opening does.
    EXPECT_NEAR(sdk::PopupBoxModel::Instance().lastShowTime, sdk::ViewModelBase::Now(), 0.5);
    EXPECT_EQ(sdk::BubbleModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
    EXPECT_TRUE(FinishedCodes().empty());
}

TEST_F(PopupBoxTest, RefusedStartTellsTheListenerAndShowsNothing) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    // Replaced after Login, so the login still succeeds and the start request is the one refused.
    sdk::FrameConst::AdHeader = "not-a-real-token";
    sdk::OpenPopupBox(listener);
    ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty(); })) << LogText();
    ASSERT_EQ(listener->calls.size(), 1u);
    // rfind with position 0 matches at the beginning alone, so this tests for a prefix.
    EXPECT_EQ(listener->calls[0].rfind("OnFail:", 0), 0u) << listener->calls[0];
    EXPECT_GT(listener->calls[0].size(), std::string("OnFail:").size()) << "the server's reason is passed on";
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
}

TEST_F(PopupBoxTest, RefusedPaymentUnlocksAndKeepsTheBox) {
    sdk::LumoPopupBoxView* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    // Another account's token: the server refuses the payment.
    const auto keep = sdk::FrameConst::AdHeader;
    // The box was fetched with the valid token and is already on screen, so the refusal meets the
    // payment and not the start.
    sdk::FrameConst::AdHeader = "not-a-real-token";
    Tap(OpenButton());
    // The unlocking marks the end of the refused payment. The token is put back after it, because
    // an earlier restore could let the payment through.
    ASSERT_TRUE(StepUntil([&] { return !popup->isLockView; })) << LogText();
    sdk::FrameConst::AdHeader = keep;
    // FinishedCodes lists requests sent, not payments made, so the refused one appears too.
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    EXPECT_NE(ShownView(SceneType::PopupBox), nullptr);
    // The box is still open and the interval counts from its closing, so it has not started.
    EXPECT_EQ(sdk::PopupBoxModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
}

// At the daily limit the popup box never shows; opened with loading it says so in the limit toast,
// opened by the game (without loading) it stays silent.
class PopupAtLimitTest : public BoxesTest, public ::testing::WithParamInterface<bool> {
protected:
    // No play is allowed at all, and firstTimes 0 makes the limit the reason why nothing shows.
    std::string ServerPatch() const override {
        return R"({"games": {"Openbox__popup": {"levelMax": 0, "firstTimes": 0}}})";
    }
};

TEST_P(PopupAtLimitTest, ShowsOnlyTheLimitToastWhenOpenedWithLoading) {
    const bool withLoading = GetParam();
    Login();
    auto listener = std::make_shared<RecordingListener>();
    if (withLoading)
        sdk::PopupBoxModel::Instance().ShowWithLoading(listener);
    else
        sdk::OpenPopupBox(listener);
    ASSERT_TRUE(StepUntil([&] { return Logged("/api/game/start ,参数="); })) << LogText();
    Step(5);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    // Reaching the limit is not reported as a failure: OnFail stays silent in both variants, and
    // the toast is the only sign.
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(Logged("page_show"));
    engine::GameObject* toast = ShownView(SceneType::Toast);
    // Checks both variants in one line: a toast must be there with loading and must not be there
    // without it.
    ASSERT_EQ(toast != nullptr, withLoading);
    if (withLoading) {
        EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(), "The number has been used up");
        EXPECT_EQ(ShownView(SceneType::Loading), nullptr) << "the loading view is hidden again";
    }
}

INSTANTIATE_TEST_SUITE_P(Loading, PopupAtLimitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs by how the box was opened, so a failure shows
                             // which path broke.
                             return info.param ? "WithLoading" : "WithoutLoading";
                         });

}  // namespace
}  // namespace boxes_test
