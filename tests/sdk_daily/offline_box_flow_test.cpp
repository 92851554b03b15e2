// The offline box after a real pause of the app: a pause shorter than the rule offers nothing, a
// longer one asks the server and shows three gifts; the picked gift flies to the centre, opens and
// pays through the settlement. Desktop window events, the tester flag and the server's countdown
// all feed the same rule.
#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/features/offline_box/lumo_offline_box_view.h"
#include "sdk/features/offline_box/offline_box_model.h"
#include "sdk/features/offline_box/offline_box_module.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

constexpr double kRule = 300;  // seconds away before the box is offered

// The bool parameter becomes the "video" field of the server's Openbox__offline record, so each
// test of this fixture runs once with an advertisement before the prize and once without one.
class OfflineBoxFlowTest : public BoxesTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Video() const { return GetParam(); }
    // Virtual so that a derived fixture can change the server's countdown without repeating the
    // rest of the patch; 0 means that no countdown holds the box back.
    virtual int Countdown() const { return 0; }
    std::string ServerPatch() const override {
        return nlohmann::json{
            {"games",
             {{"Openbox__offline",
               {{"video", Video() ? 1 : 0}, {"lockInterval", kRule}, {"countdown", Countdown()}}}}}}
            .dump();
    }
    // The base set-up runs first and the scene switches are changed on top of it, before any test
    // logs in. The local interval equals the server's lockInterval, and the sign-in calendar is
    // kept from opening by itself.
    void SetUp() override {
        BoxesTest::SetUp();
        sdk::SceneConfig& scenes = sdk::SDKConfig::Instance().sceneCfg;
        scenes.isAutoPopSignIn = false;
        scenes.isAutoPopOfflineBox = true;
        scenes.autoPopOfflineBoxInternalSeconds = kRule;
    }
    // Counts the requests by their exact log text, so a change in the wording or the JSON layout
    // of that log line makes this return 0 and PauseFor report false.
    int StartsSent() const {
        return CountLogged("/api/game/start ,参数={\"data\":{\"gameCode\":\"Openbox__offline\"}}");
    }
    // A pause of that many seconds; true when it asked the server (and the answer came).
    bool PauseFor(double seconds) {
        // The count is taken before the pause, so a start request sent earlier in the test can't
        // be mistaken for an answer to this one. With no request the wait simply runs out after
        // its limit of 30 and gives false, which the short-pause case relies on.
        const int before = StartsSent();
        sdk::SimulatePause(seconds);
        const bool asked = StepUntil([&] { return StartsSent() > before; }, 30);
        Step(2);
        return asked;
    }
    // Looks the view up afresh on each call and gives null when it isn't shown. Tests call it
    // again after a close rather than keep an old pointer.
    sdk::LumoOfflineBoxView* View() {
        engine::GameObject* go = ShownView(SceneType::OfflineBox);
        return go ? go->GetComponent<sdk::LumoOfflineBoxView>() : nullptr;
    }
};

TEST_P(OfflineBoxFlowTest, APauseShorterThanTheRuleOffersNothingALongerOneOffersThreeGifts) {
    Login();
    Step(2);
    EXPECT_EQ(View(), nullptr) << "first start: no time away";

    // 299 seconds against a rule of 300: no request goes out, and the refusal is visible in the
    // log.
    EXPECT_FALSE(PauseFor(kRule - 1));
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(Logged("offline box not offered"));

    // 301 seconds is just over the rule, so together with the 299 above the boundary is pinned to
    // within a second on either side.
    ASSERT_TRUE(PauseFor(kRule + 1)) << LogText();
    sdk::LumoOfflineBoxView* view = View();
    ASSERT_NE(view, nullptr) << LogText();
    EXPECT_TRUE(Logged("上报事件：page_show 属性：{\"page_name\":\"offlinebox\"}"));
    Step(30);
    for (sdk::GiftItem* gift : view->items) {
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(gift->close && gift->open && gift->bg && gift->idle);
        EXPECT_TRUE(gift->gameObject()->activeInHierarchy());
        EXPECT_TRUE(gift->idle->isPlaying());
    }

    // The middle gift is picked; a second pick while it runs does nothing.
    Tap(view->items[1]->close->gameObject());
    // The tap locks the view at once, before any answer from the server, and that lock is what
    // makes the second pick below harmless.
    EXPECT_TRUE(view->isLockView);
    // Called directly instead of through a tap, so it is the lock inside Get that is tested. The
    // checks below that picked is 1 and that a single finish was sent show it had no effect.
    view->Get(2);
    ASSERT_TRUE(StepUntil([&] { return !FinishedCodes().empty(); })) << LogText();
    // Compared with Video() in both directions: the advertisement line must be logged in the runs
    // with a video and must be absent in the free ones.
    EXPECT_EQ(Logged("广告播放调用-> adPlacement = OfflineBox, adType = reward"), Video());
    ASSERT_TRUE(StepUntil([&] { return view->picked == 1; })) << LogText();
    engine::Ref<sdk::GiftItem> picked(view->items[1]);
    // The two gifts that were not picked are hidden, while the picked one stops its idle animation
    // and loses its background before it flies.
    EXPECT_FALSE(view->items[0]->gameObject()->activeSelf());
    EXPECT_FALSE(view->items[2]->gameObject()->activeSelf());
    EXPECT_FALSE(picked->idle->isPlaying());
    EXPECT_FALSE(picked->bg->enabled());
    // One second to fly to the centre, one second open, then the settlement.
    Step(62);
    // 62 steps are just over one second at 60 a second, so the flight has ended. The resting place
    // is x 0, y -50, with half a unit of tolerance for the tween.
    EXPECT_NEAR(picked->transform()->localPosition().x, 0, 0.5);
    EXPECT_NEAR(picked->transform()->localPosition().y, -50, 0.5);
    EXPECT_TRUE(picked->open->activeSelf());
    // Only the first of the two seconds has passed, so the prize must not be paid on screen yet.
    // The next wait of up to 70 steps covers the second one.
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 70));
    EXPECT_EQ(View(), nullptr);
    // Exactly one finished code, although two gifts were asked for.
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Openbox__offline"}));
    ASSERT_TRUE(sdk::SettlementModel::data && sdk::SettlementModel::data->award);
    EXPECT_GT(sdk::SettlementModel::data->award->amount, 0);
    EXPECT_EQ(ServerPlaysToday("Openbox__offline"), 1);
}

TEST_P(OfflineBoxFlowTest, DesktopWindowEventsFeedThePauseRule) {
    Login();
    // Only the type of the event is filled in, the rest stays zero. SDL_PushEvent merely queues
    // it; the one step after it makes the app read the queue, so the effect can be checked as soon
    // as push returns.
    const auto push = [&](SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        app->Step(1);  // the frame's platform events
    };
    push(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_TRUE(engine::Engine::Get()->paused());
    // Ten minutes in the background.
    const double now = *sdk::ParseLocalDateTime(sdk::LocalDateTimeText());
    // The saved pause time is set back by 600 seconds, twice the rule of 300, instead of waiting.
    // It must be written before the foreground event, which ends the pause. Reading the current
    // time back from its own local text keeps both stamps on the same clock.
    engine::Settings::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, sdk::LocalDateTimeText(now - 600));
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(engine::Engine::Get()->paused());
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
}

TEST_P(OfflineBoxFlowTest, TheTesterFlagSimulatesAPauseOnceLoggedIn) {
    // Set before the login, because the flag is acted on once the player is logged in. 900 seconds
    // is well over the rule of 300, so the box is offered.
    engine::Settings::SetFloat(sdk::kSimulatedPauseKey, 900);
    Login();
    ASSERT_TRUE(StepUntil([&] { return View() != nullptr; })) << LogText();
    EXPECT_TRUE(Logged("tester flag: simulating a pause of 900"));
}

TEST_P(OfflineBoxFlowTest, NoThanksClosesWithoutAPrize) {
    Login();
    ASSERT_TRUE(PauseFor(kRule * 2));
    ASSERT_NE(View(), nullptr);
    Step(200);  // the no-thanks button fades in
    Tap(ViewPart(SceneType::OfflineBox, "content/noThanks"));
    Step(2);
    EXPECT_EQ(View(), nullptr);
    // Closing without a prize means that no finish request reached the server, not merely that no
    // settlement was shown.
    EXPECT_TRUE(FinishedCodes().empty());
    EXPECT_TRUE(Logged("上报事件：buttom_click_cancel 属性：{\"page_name\":\"offlinebox\"}"));
}

// Names the runs by their meaning, so a failure reads as .../Free or .../WithAdvertisement instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Video, OfflineBoxFlowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAdvertisement" : "Free"; });

// A running server countdown holds the box back whatever the time away.
class OfflineBoxCountdownTest : public OfflineBoxFlowTest {
protected:
    // One hour in the server's record. It doesn't block the first offer of the test below, since
    // the countdown only starts to run after a paid box.
    int Countdown() const override { return 3600; }
};

TEST_P(OfflineBoxCountdownTest, ARunningCountdownOffersNothing) {
    Login();
    // The first box is offered and claimed as usual; this is the step that puts the countdown into
    // effect.
    ASSERT_TRUE(PauseFor(kRule * 2));
    ASSERT_NE(View(), nullptr);
    Step(30);
    Tap(View()->items[0]->close->gameObject());
    // The limit is wider than elsewhere because the wait covers the request as well as the flight
    // and the opening of the gift.
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 400)) << LogText();
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
    // Paid: the server's countdown now runs.
    ASSERT_TRUE(PauseFor(kRule * 10));
    // 3000 seconds away passes the local rule, and PauseFor returned true, so the server was
    // asked. It is therefore the answer, with its countdown of 3600, that keeps the view from
    // opening, and not the local check.
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(
        Logged("the local config internal time is not the same as server,the server internal is 300, "
               "the server countdown is 3600"));
}

// Only the free run is made, as the countdown doesn't depend on how the first box was paid for.
INSTANTIATE_TEST_SUITE_P(Free, OfflineBoxCountdownTest, ::testing::Values(false));

TEST(OfflineAdsRecord, MissingOrNegativeIntervalsAreRefused) {
    using nlohmann::json;
    // Both numbers must be present, numeric and not negative. Zero is accepted for the interval, a
    // numeral in quotes such as "300" is refused, and so are a null "ads", a record without it and
    // a root that is an array.
    const std::vector<std::pair<json, bool>> cases = {
        {json{{"ads", {{"lockInterval", 300}, {"countdown", 0}}}}, true},
        {json{{"ads", {{"lockInterval", 0}, {"countdown", 5}}}}, true},
        {json{{"ads", {{"countdown", 0}}}}, false},
        {json{{"ads", {{"lockInterval", 300}}}}, false},
        {json{{"ads", {{"lockInterval", -1}, {"countdown", 0}}}}, false},
        {json{{"ads", {{"lockInterval", 300}, {"countdown", -5}}}}, false},
        {json{{"ads", {{"lockInterval", "300"}, {"countdown", 0}}}}, false},
        {json{{"ads", nullptr}}, false},
        {json::object(), false},
        {json::array(), false},
    };
    for (const auto& [data, valid] : cases) {
        std::string error;
        EXPECT_EQ(sdk::ValidOfflineAds(data, error), valid) << data.dump();
        // An error text is given exactly when the record is refused, so a caller can log the
        // reason without testing for an empty one.
        EXPECT_EQ(error.empty(), valid) << data.dump() << ": " << error;
    }
}

}  // namespace
}  // namespace boxes_test
