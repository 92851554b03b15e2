// The view manager's life cycle and listener calls, the show-occasion counts, the box timing rule
// on the stepped clock, the play-limit rule of ShowView, and start requests against the sandbox.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/sdk_res_config.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_features/feature_fixture.h"
#include "tests/sdk_features/test_models.h"

namespace feature_test {
namespace {

using sdk::SceneType;

// Shorthand for the one shared manager; the tests below register, hide and count views on this
// same instance.
sdk::SDKUIManager& Manager() {
    return sdk::SDKUIManager::Instance();
}

using ViewFramework = FeatureTest;

// Follows one Loading view through its whole life with two listeners. OnShow belongs to the
// creation of the view and OnOpen to each showing, so a reshown view sends only OnOpen, and only
// to the listener passed last.
TEST_F(ViewFramework, ShowHideReshowDestroyCallTheListenersInOrder) {
    auto first = std::make_shared<RecordingListener>();
    Manager().ShowView(SceneType::Loading, first);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
    engine::GameObject* view = Manager().GetView(SceneType::Loading);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "LumoLoadingView");
    EXPECT_EQ(view->transform()->parent(), gaming->transform());
    EXPECT_EQ(view->GetComponent<engine::ui::Canvas>()->sortingOrder, 800);
    EXPECT_EQ(view->GetComponent<sdk::LumoView>()->sceneType, SceneType::Loading);
    EXPECT_TRUE(Manager().IsShow(SceneType::Loading));

    Manager().HideView(SceneType::Loading);
    EXPECT_EQ(first->calls.back(), "OnHide");
    EXPECT_FALSE(Manager().IsShow(SceneType::Loading));
    EXPECT_EQ(Manager().GetView(SceneType::Loading), view) << "a hidden view stays registered";

    auto second = std::make_shared<RecordingListener>();
    Manager().ShowView(SceneType::Loading, second);
    EXPECT_EQ(second->calls, (std::vector<std::string>{"OnOpen"})) << "no second OnShow for a hidden view";
    EXPECT_EQ(Manager().GetView(SceneType::Loading), view);
    EXPECT_EQ(view->GetComponent<sdk::LumoView>()->sceneType, SceneType::Loading);
    // The three calls are OnShow, OnOpen and OnHide, all made before the second listener took
    // over.
    EXPECT_EQ(first->calls.size(), 3u) << "the first listener hears nothing after it was replaced";

    Manager().DestroyView(SceneType::Loading);
    EXPECT_EQ(second->calls, (std::vector<std::string>{"OnOpen", "OnDestroy"}));
    EXPECT_EQ(Manager().GetView(SceneType::Loading), nullptr);
    // The manager forgets the view at once, but the lookup by path is made a frame later, when the
    // destroyed object has left the scene.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("SDKGaming/LumoLoadingView"), nullptr);

    // Neither hiding nor destroying an absent view calls anybody.
    Manager().HideView(SceneType::Loading);
    Manager().DestroyView(SceneType::Loading);
    EXPECT_EQ(second->calls.size(), 2u);
    // The log covers both listeners: the view was opened twice, once for each, and destroyed once.
    EXPECT_EQ(CountLogged("Loading OnOpen"), 2);
    EXPECT_EQ(CountLogged("Loading OnDestroy"), 1);
}

TEST_F(ViewFramework, AViewWithoutConfigurationFailsAndANullListenerIsSilent) {
    auto listener = std::make_shared<RecordingListener>();
    Manager().ShowView(SceneType::Achievement, listener);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnFail:config is null"}));
    EXPECT_EQ(Manager().GetView(SceneType::Achievement), nullptr);
    EXPECT_TRUE(Logged("<color=#FF0000>Achievement 打开失败，请检查 LumoSDK->资源配置 </color>"));

    // The view opens normally without a listener, but the log lines that go with the listener
    // calls are absent too.
    Manager().ShowView(SceneType::Settlement, nullptr);
    EXPECT_TRUE(Manager().IsShow(SceneType::Settlement));
    EXPECT_FALSE(Logged("Settlement OnShow"));
    EXPECT_FALSE(Logged("Settlement OnOpen"));

    // A cash-out view without a configuration: no object, and the listener hears why.
    sdk::SDKCommonResConfig::Use(sdk::SDKCommonResConfig{});
    EXPECT_EQ(Manager().ShowView(sdk::SceneCommonType::Withdraw, listener), nullptr);
    EXPECT_EQ(listener->calls.back(), "OnFail:config is null");
}

// Of four view entries only NoSuchView is dropped, which leaves three. The number 11 reads as
// Settlement, and the audio entry numbered 99 is dropped as unknown.
TEST_F(ViewFramework, ConfigurationEntriesReadByNameOrNumberAndUnknownOnesAreSkipped) {
    auto config = sdk::SDKResConfig::FromJson(
        R"({"uiConfig": [{"type": "Turntable", "view": "a"}, {"type": 11, "view": "b", "sortingOrder": 7},
                         {"type": "NoSuchView", "view": "c"}, {"type": "Turntable", "view": "d"}],
            "audioConfig": [{"name": "GameWheel", "clip": "x"}, {"name": 99, "clip": "y"}]})",
        "test");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->uiConfig.size(), 3u);
    // Both Turntable entries stay in the list, so order matters: the lookup returns "a" and never
    // reaches "d".
    EXPECT_EQ(config->GetConfig(SceneType::Turntable)->view, "a") << "the first matching entry serves";
    EXPECT_EQ(config->GetConfig(SceneType::Settlement)->sortingOrder, 7);
    // The entry names no sorting layer, so it gets the default one.
    EXPECT_EQ(config->GetConfig(SceneType::Settlement)->sortingLayer, "Default");
    EXPECT_EQ(config->GetConfig(SceneType::Slot), nullptr);
    ASSERT_EQ(config->audioConfig.size(), 1u);
    // A root that is an array rather than an object yields no configuration at all.
    EXPECT_FALSE(sdk::SDKResConfig::FromJson("[1, 2]", "test"));
}

// Reading the count also raises it, so two reads in a row differ. PopupBox goes on to 3 after the
// BubbleBox read because each scene has its own counter.
TEST_F(ViewFramework, ShowTimesCountEachTypeFromOne) {
    EXPECT_EQ(Manager().GetViewShowTimes(SceneType::PopupBox), 1);
    EXPECT_EQ(Manager().GetViewShowTimes(SceneType::PopupBox), 2);
    EXPECT_EQ(Manager().GetViewShowTimes(SceneType::BubbleBox), 1);
    EXPECT_EQ(Manager().GetViewShowTimes(SceneType::PopupBox), 3);
}

TEST_F(ViewFramework, BoxTimingFirstTimesThenLockIntervalOnTheSteppedClock) {
    engine::Time::UseSteppedClock(1.0 / 64);  // exact binary steps, so "exactly the interval" is exact
    Frames(1);
    TestBoxModel& model = TestBoxModel::Instance();
    model.Reset(SceneType::BubbleBox);
    sdk::HVBoxConfig config;
    config.firstTimes = 2;
    model.SetCommonData(sdk::HVAds{.lockInterval = 2}, std::nullopt, std::nullopt);

    // Each evaluation counts as an occasion. With firstTimes 2 the first and second are refused,
    // and the third is the first to reach the interval rule.
    EXPECT_FALSE(model.IsTimeToShow(config));
    EXPECT_FALSE(model.IsTimeToShow(config));
    EXPECT_TRUE(Logged("配置首次出现时机：<color=#FF0000>2</color> 打开次数：<color=#FF0000>2</color>"));
    // Reset put lastShowTime at the smallest date, so the time elapsed is far beyond the 2 s
    // interval.
    EXPECT_TRUE(model.IsTimeToShow(config)) << "a kind that never closed passes the interval rule";

    // Sets the time by hand, so the interval is measured from this frame without opening or
    // closing a view.
    model.lastShowTime = sdk::ViewModelBase::Now();
    Frames(64);  // one second
    EXPECT_FALSE(model.IsTimeToShow(config));
    EXPECT_TRUE(Logged("距离上次出现时间：<color=#FF0000>1</color> 要求间隔：<color=#FF0000>2</color>"));
    // The comparison is strict: 128 steps of 1/64 s make 2.0 s and are refused, while one more
    // step gives 2.015625 s and passes.
    Frames(64);  // exactly the interval: not enough
    EXPECT_DOUBLE_EQ(sdk::ViewModelBase::Now() - model.lastShowTime, 2.0);
    EXPECT_FALSE(model.IsTimeToShow(config));
    Frames(1);
    EXPECT_TRUE(model.IsTimeToShow(config));

    // Without advertisement settings only the first-times rule applies; without a config neither.
    model.commonData.ads.reset();
    // The last show is moved to now, so an interval rule still in force would refuse the next
    // call.
    model.lastShowTime = sdk::ViewModelBase::Now();
    EXPECT_TRUE(model.IsTimeToShow(config));
    EXPECT_TRUE(model.IsTimeToShow(nullptr));
    // Every IsTimeToShow call above was counted, the refused ones and the one without a config
    // included. This read adds its own count, so further evaluations added to the test change the
    // number.
    EXPECT_EQ(Manager().GetViewShowTimes(SceneType::BubbleBox), 9)
        << "eight evaluations counted, this call the ninth";
}

// One row of the limit rule: the scene, whether its level has reached the maximum, whether it was
// opened with a loading mark, and whether the view and the limit toast are then expected.
struct LimitCase {
    SceneType scene;
    bool atLimit;
    bool openedWithLoading;
    bool viewShown;
    bool toastShown;
};

class ShowViewLimit : public FeatureTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ShowViewLimit, BoxesAtTheirLimitShowNothingOthersOpen) {
    const LimitCase c = GetParam();
    // Every feature scene on one plain template, so the rule is seen on its own.
    sdk::SDKResConfig config = *sdk::SDKResConfig::Get();
    // The entries go to the end of a copy of the configuration. Since the first match serves, a
    // scene already configured would keep its earlier entry.
    for (SceneType s : {SceneType::FloatBox, SceneType::BubbleBox, SceneType::PopupBox, SceneType::OfflineBox,
                        SceneType::Turntable, SceneType::Slot, SceneType::ScratchCard})
        config.uiConfig.push_back({s, "Prefabs/SDK/LumoLoadingView", "Default", 100});
    sdk::SDKResConfig::Use(config);

    TestBoxModel& model = TestBoxModel::Instance();
    // Reset clears the loading mark, the common data and the listener, so it has to come before
    // the lines that set them.
    model.Reset(c.scene);
    model.isLoading = c.openedWithLoading;
    // A current level equal to the maximum, 5 of 5, is at the limit; 4 of 5 is not.
    model.SetCommonData(sdk::HVAds{.levelMax = 5, .currentLevel = c.atLimit ? 5 : 4}, std::nullopt,
                        std::nullopt);
    auto listener = std::make_shared<RecordingListener>();
    // The listener is set directly and ShowView called on its own, because Show would send a start
    // request and apply the timing rule as well.
    model.listener = listener;
    model.ShowView();

    EXPECT_EQ(Manager().IsShow(c.scene), c.viewShown);
    // The page_show event must be reported exactly when the view opens, so a blocked box reports
    // none.
    EXPECT_EQ(Logged("<color=#737373>上报事件：page_show 属性："), c.viewShown);
    const std::vector<std::string> expected =
        c.viewShown ? std::vector<std::string>{"OnShow", "OnOpen"} : std::vector<std::string>{};
    EXPECT_EQ(listener->calls, expected);
    // The toast view may not exist in rows without a toast, so the pointers are tested before the
    // text is read.
    const bool toast = sdk::LumoToastView::Instance && sdk::LumoToastView::Instance->contentText &&
                       sdk::LumoToastView::Instance->contentText->text() == "The number has been used up";
    EXPECT_EQ(toast, c.toastShown);
}

// All four box scenes are blocked at the limit, and only the popup box opened with loading
// explains itself with a toast. Turntable, Slot and ScratchCard open even at the limit. The two
// rows below the limit show that boxes open there, with the loading mark or without it.
INSTANTIATE_TEST_SUITE_P(Rows, ShowViewLimit,
                         ::testing::Values(LimitCase{SceneType::FloatBox, true, false, false, false},
                                           LimitCase{SceneType::BubbleBox, true, false, false, false},
                                           LimitCase{SceneType::OfflineBox, true, false, false, false},
                                           LimitCase{SceneType::PopupBox, true, false, false, false},
                                           LimitCase{SceneType::PopupBox, true, true, false, true},
                                           LimitCase{SceneType::PopupBox, false, true, true, false},
                                           LimitCase{SceneType::Turntable, true, false, true, false},
                                           LimitCase{SceneType::Slot, true, false, true, false},
                                           LimitCase{SceneType::ScratchCard, true, false, true, false},
                                           LimitCase{SceneType::FloatBox, false, false, true, false}));

// Fixture for requests that go to the server. It logs in, then gives the popup box a view
// template, so an accepted start can open something.
class StartRequest : public FeatureTest {
protected:
    // The first occasion passes, whatever the shipped default.
    std::string ConfigPatch() const override { return R"({"games": {"Openbox__popup": {"firstTimes": 1}}})"; }
    void SetUp() override {
        FeatureTest::SetUp();
        StartServerAndLogin();
        sdk::SDKResConfig config = *sdk::SDKResConfig::Get();
        config.uiConfig.push_back({SceneType::PopupBox, "Prefabs/SDK/LumoLoadingView", "Default", 100});
        sdk::SDKResConfig::Use(config);
    }
};

// Sends three starts one after another and waits for each answer before the next, so the sum of
// both counters tells which answer has arrived.
TEST_F(StartRequest, APopupBoxShowsFromItsSecondOccasionAndAFailedStartTellsTheListener) {
    TestBoxModel& model = TestBoxModel::Instance();
    model.Reset(SceneType::PopupBox);
    auto listener = std::make_shared<RecordingListener>();
    int successes = 0, failures = 0;

    // The popup box lets its first occasion pass (firstTimes 1).
    model.sceneType = SceneType::PopupBox;
    model.listener = listener;
    // ReqStar is called directly instead of Show, because Show passes no callbacks and the test
    // needs to see the outcome.
    model.ReqStar([&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(FramesUntil([&] { return successes + failures == 1; }));
    // This is occasion 1, not above firstTimes 1, so the decision opens no view. The answer itself
    // was read well, and that is what success reports.
    EXPECT_EQ(successes, 1) << "a start without a view still succeeds";
    EXPECT_FALSE(Manager().IsShow(SceneType::PopupBox));
    ASSERT_TRUE(model.commonData.ads);
    EXPECT_EQ(model.commonData.ads->levelMax, 30);
    ASSERT_TRUE(model.config);
    EXPECT_EQ(model.config->firstTimes, 1);

    // Occasion 2 is above firstTimes, and no show time was set since Reset, so the interval rule
    // lets it pass too.
    model.ReqStar([&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(FramesUntil([&] { return successes + failures == 2; }));
    EXPECT_TRUE(Manager().IsShow(SceneType::PopupBox));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));

    // A scene without a game code is refused by the server: the listener and the caller hear it.
    model.Reset(SceneType::None);
    // Reset dropped the listener, so it has to be set again to hear the failure.
    model.listener = listener;
    model.ReqStar([&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(FramesUntil([&] { return successes + failures == 3; }));
    EXPECT_EQ(failures, 1);
    ASSERT_FALSE(listener->calls.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(listener->calls.back().rfind("OnFail:", 0), 0u) << listener->calls.back();
    EXPECT_NE(listener->calls.back(), "OnFail:") << "the server's msg reaches the listener";
}

// Both requests share one model and its sceneType, but each must keep its own callbacks. Separate
// counters show whose callback an answer reached.
TEST_F(StartRequest, OverlappingRequestsOfOneModelEachGetTheirOwnAnswer) {
    TestBoxModel& model = TestBoxModel::Instance();
    model.Reset(SceneType::PopupBox);
    int firstOk = 0, firstFailed = 0, secondOk = 0, secondFailed = 0;
    // The first asks for the popup box; the second, sent before the first is answered, carries no
    // game code and is refused.
    model.ReqStar([&] { ++firstOk; }, [&] { ++firstFailed; });
    // The scene changes while the first request is still open. That one must still succeed as a
    // popup box, so the scene has to be read when a request is sent, not when it is answered.
    model.sceneType = SceneType::None;
    model.ReqStar([&] { ++secondOk; }, [&] { ++secondFailed; });
    ASSERT_TRUE(FramesUntil([&] { return firstOk + firstFailed + secondOk + secondFailed == 2; }));
    // A few extra frames give a repeated or misdirected callback time to show up in the counters.
    Frames(5);
    EXPECT_EQ(firstOk, 1);
    EXPECT_EQ(firstFailed, 0);
    EXPECT_EQ(secondOk, 0);
    EXPECT_EQ(secondFailed, 1);

    // The same for two finished requests: one fails, one pays.
    model.Reset(SceneType::PopupBox);
    // The counters are not cleared, so the two answers of this round bring the total from 2 to 4.
    model.ReqFinished([&] { ++firstOk; }, [&] { ++firstFailed; });
    model.sceneType = SceneType::None;
    model.ReqFinished([&] { ++secondOk; }, [&] { ++secondFailed; });
    ASSERT_TRUE(FramesUntil([&] { return firstOk + firstFailed + secondOk + secondFailed == 4; }));
    Frames(5);
    // One failure comes from the refused start and one from the refused finish.
    EXPECT_EQ(secondFailed, 2);
    EXPECT_EQ(secondOk, 0);
    // The sum accepts either outcome of the first finish; what matters is that it was answered
    // once, through its own callbacks.
    EXPECT_EQ(firstOk + firstFailed, 2) << "the first request's own callbacks answered it";
}

}  // namespace
}  // namespace feature_test
