// Bubble and float boxes: they appear or fly, hand their server data to the popup box when
// tapped (which then pays with their game code and starts their interval), and leave when the
// game removes them.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/render/renderer.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/boxes/lumo_bubble_box_view.h"
#include "sdk/features/boxes/lumo_float_box_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using engine::Vec2;
using sdk::SceneType;

class BubbleFloatTest : public BoxesTest {
protected:
    // With firstTimes 0 the first request already shows the box, and an interval of 2 is short
    // enough to wait out. The popup's own entry asks for an advertisement while the float's does
    // not, so a popup handed over by the float reveals whose settings it follows.
    std::string ServerPatch() const override {
        return R"({"games": {
            "Openbox__bubble": {"video": 1, "firstTimes": 0, "lockInterval": 2},
            "Openbox__float": {"video": 0, "firstTimes": 0, "lockInterval": 2},
            "Openbox__popup": {"video": 1, "firstTimes": 0, "lockInterval": 60}}})";
    }
    // Gives null when the view has not appeared within 600 frames, so callers assert on the result
    // before using it.
    engine::GameObject* WaitForView(SceneType type) {
        EXPECT_TRUE(StepUntil([&] { return ShownView(type) != nullptr; })) << LogText();
        return ShownView(type);
    }
    // Opens the popup box that a tapped box handed over and waits for the settlement.
    void OpenHandedOverPopup() {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(ShownView(SceneType::PopupBox), nullptr);
        // Gives the panel time to scale in before its button is tapped.
        Step(40);
        Tap(ViewPart(SceneType::PopupBox, "content/openBtn"));
        // This wait also spans the advertisement, if one plays, and the opening animation of the
        // box.
        ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    }
    static bool Near(Vec2 a, Vec2 b, float tolerance) { return Vec2::Distance(a, b) <= tolerance; }
};

TEST_F(BubbleFloatTest, BubbleAppearsAtItsPositionAndIsHandedToThePopupThatPaysForIt) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    sdk::OpenBubbleBox(Vec2{120, -300}, listener);
    engine::GameObject* view = WaitForView(SceneType::BubbleBox);
    ASSERT_NE(view, nullptr);
    auto* bubble = view->GetComponent<sdk::LumoBubbleBoxView>();
    Step(2);
    ASSERT_TRUE(bubble->root->gameObject()->activeSelf());
    EXPECT_TRUE(Near(bubble->root->localPosition(), {120, -300}, 0.01f));
    // The lizi object stays off until the appearance is over.
    EXPECT_FALSE(bubble->lizi->activeSelf());

    // Taps during the one-second appearance do nothing.
    EXPECT_TRUE(bubble->isLockView);
    Tap(bubble->box->gameObject());
    // The taps fall about 2 and 22 frames in, both well within the 60 frames of the appearance.
    Step(20);
    Tap(bubble->box->gameObject());
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    ASSERT_NE(ShownView(SceneType::BubbleBox), nullptr);

    // Together with the 22 frames already stepped this makes about 82, safely past the end of the
    // appearance.
    StepSeconds(1);
    EXPECT_FALSE(bubble->isLockView);
    EXPECT_TRUE(bubble->lizi->activeSelf());
    EXPECT_TRUE(bubble->ani->IsPlaying("bubbleIdle"));
    // The idle animation is already running, hence a wider tolerance than for the root's fixed
    // position.
    EXPECT_TRUE(Near(bubble->box->localPosition(), {0, 0}, 0.5f)) << "the bob comes back to where it started";

    Tap(bubble->box->gameObject());
    Step(2);
    EXPECT_EQ(ShownView(SceneType::BubbleBox), nullptr);
    EXPECT_EQ(listener->calls.back(), "OnDestroy");
    EXPECT_EQ(sdk::PopupBoxModel::Instance().source, SceneType::BubbleBox);
    // Counts the popup's own code. The popup is already being shown with the bubble's data, so no
    // start request for it may appear in the log.
    EXPECT_EQ(CountLogged("/api/game/start ,参数={\"data\":{\"gameCode\":\"Openbox__popup\"}}"), 0)
        << "the hand-over asks the server nothing";

    OpenHandedOverPopup();
    // The placement names the box that was tapped, not the popup that plays the advertisement.
    EXPECT_TRUE(Logged("广告播放调用-> adPlacement = BubbleBox, adType = reward"));
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Openbox__bubble"}));
    EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::BubbleBox);
    EXPECT_EQ(sdk::SettlementModel::gameCode, sdk::GameCode::Openbox__bubble);
    // The count travels in the reply to a fresh start request. Asking does not itself count as a
    // play: the popup's code still reads 0.
    EXPECT_EQ(ServerPlaysToday("Openbox__bubble"), 1);
    EXPECT_EQ(ServerPlaysToday("Openbox__popup"), 0);

    // The bubble's interval starts; the popup's is untouched.
    EXPECT_NEAR(sdk::BubbleModel::Instance().lastShowTime, sdk::ViewModelBase::Now(), 1.5);
    // kSmallestDate is the value of a box whose interval has never been started.
    EXPECT_EQ(sdk::PopupBoxModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
    sdk::OpenBubbleBox(nullptr);
    // Waiting for the refusal in the log proves that the request was decided; without it the
    // missing view could just mean that no answer had come yet.
    ASSERT_TRUE(StepUntil([&] { return Logged("距离上次出现时间"); }));
    EXPECT_EQ(ShownView(SceneType::BubbleBox), nullptr);

    // Once it has passed, a bubble without a position comes back where the last one was.
    StepSeconds(2.5);
    sdk::OpenBubbleBox(nullptr);
    view = WaitForView(SceneType::BubbleBox);
    ASSERT_NE(view, nullptr);
    Step(2);
    // The second call passed no position, so this one can only come from what was remembered of
    // the first bubble.
    EXPECT_TRUE(
        Near(view->GetComponent<sdk::LumoBubbleBoxView>()->root->localPosition(), {120, -300}, 0.01f));
}

TEST_F(BubbleFloatTest, FloatFliesItsTemplatePathOnceAndIsGoneWithoutTouchingItsInterval) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    sdk::OpenFloatBox(listener);
    engine::GameObject* view = WaitForView(SceneType::FloatBox);
    ASSERT_NE(view, nullptr);
    auto* box = view->GetComponent<sdk::LumoFloatBoxView>();
    // front() and back() below need a filled path, and a flight needs two different ends.
    ASSERT_GE(box->path.size(), 2u);
    // Path points are relative to the camera, so its position is added wherever a world position
    // is expected.
    const Vec2 camera = engine::Camera::main().position;
    Step(2);
    ASSERT_TRUE(box->boxRoot->gameObject()->activeSelf());
    // The box has already flown for two frames, which the tolerance allows for.
    EXPECT_TRUE(Near(box->boxRoot->position(), box->path.front() + camera, 0.05f));

    StepSeconds(box->flyTime / 2);
    const Vec2 middle = box->boxRoot->position();
    EXPECT_GT(middle.x, box->path.front().x + 1) << "it has moved on along its path";
    EXPECT_LT(middle.x, box->path.back().x - 1);

    // Stops 0.2 s short of the end. With a flyTime of 6, the steps are 3 and 2.8 s, so the box is
    // at 5.8 s and still shown; the 0.4 s that follow carry it to 6.2 s, past its end.
    StepSeconds(box->flyTime / 2 - 0.2);
    ASSERT_NE(ShownView(SceneType::FloatBox), nullptr);
    EXPECT_TRUE(Near(box->boxRoot->position(), box->path.back() + camera, 0.3f));
    StepSeconds(0.4);
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr) << "gone at the end of its flight";
    EXPECT_EQ(listener->calls.back(), "OnDestroy");
    // A flight that nobody tapped does not start the interval, so the game may send the next float
    // without waiting.
    EXPECT_EQ(sdk::FloatModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
}

TEST_F(BubbleFloatTest, TappedFloatOnItsOwnPathPaysWithItsCodeWithoutAnAdvertisement) {
    Login();
    // Three points of the test's own, rising to the middle one and falling again, replace the
    // template path.
    const std::vector<Vec2> points{{-1, -1}, {0, 0.5f}, {1, -1}};
    sdk::OpenFloatBox(points, nullptr);
    engine::GameObject* view = WaitForView(SceneType::FloatBox);
    ASSERT_NE(view, nullptr);
    auto* box = view->GetComponent<sdk::LumoFloatBoxView>();
    Step(2);
    EXPECT_TRUE(Near(box->boxRoot->position(), points.front() + engine::Camera::main().position, 0.05f));
    // The box has to be still in flight here, or there would be nothing left to tap.
    StepSeconds(3);

    Tap(box->boxRoot->gameObject());
    Step(2);
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr);
    EXPECT_EQ(sdk::PopupBoxModel::Instance().source, SceneType::FloatBox);
    OpenHandedOverPopup();
    // The popup's own entry has video 1, so silence here shows that the handed-over reply decides.
    EXPECT_FALSE(Logged("广告播放调用->")) << "the float's reply asks for no advertisement";
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Openbox__float"}));
    EXPECT_NEAR(sdk::FloatModel::Instance().lastShowTime, sdk::ViewModelBase::Now(), 1.5);
    EXPECT_EQ(sdk::BubbleModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
}

TEST_F(BubbleFloatTest, GameOverRemovesBothBoxesAndLeavesTheirIntervals) {
    Login();
    auto bubbleListener = std::make_shared<RecordingListener>();
    auto floatListener = std::make_shared<RecordingListener>();
    sdk::RemoveBubbleBox();  // nothing on screen yet: nothing happens
    sdk::RemoveFloatBox();
    sdk::OpenBubbleBox(bubbleListener);
    sdk::OpenFloatBox(floatListener);
    ASSERT_NE(WaitForView(SceneType::BubbleBox), nullptr);
    ASSERT_NE(WaitForView(SceneType::FloatBox), nullptr);
    // Past the bubble's one-second appearance, with the float still on its way.
    StepSeconds(1.5);

    sdk::RemoveBubbleBox();
    sdk::RemoveFloatBox();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::BubbleBox), nullptr);
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr);
    // Removal destroys the view directly: OnHide is not among the calls.
    EXPECT_EQ(bubbleListener->calls, (std::vector<std::string>{"OnShow", "OnOpen", "OnDestroy"}));
    EXPECT_EQ(floatListener->calls, (std::vector<std::string>{"OnShow", "OnOpen", "OnDestroy"}));
    EXPECT_EQ(sdk::BubbleModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
    EXPECT_EQ(sdk::FloatModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);

    // Both may come back at once.
    sdk::OpenBubbleBox(nullptr);
    // This works without waiting because removal left lastShowTime at kSmallestDate; had the
    // interval of 2 been started, the call would have been refused.
    EXPECT_NE(WaitForView(SceneType::BubbleBox), nullptr);
}

TEST_F(BubbleFloatTest, FloatWithoutPointsIsGoneAtOnce) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    // The spelled-out vector type selects the overload that takes points, as opposed to the one
    // that flies the template path.
    sdk::OpenFloatBox(std::vector<Vec2>{}, listener);
    // Waits on the listener because the view may come and go between two looks at the screen.
    ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty() && listener->calls.back() == "OnDestroy"; }))
        << LogText();
    // Even a flight with nowhere to go reports a complete life, so a game that waits for OnDestroy
    // is not left hanging.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShow", "OnOpen", "OnDestroy"}));
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr);
    EXPECT_EQ(sdk::FloatModel::Instance().lastShowTime, sdk::ViewModelBase::kSmallestDate);
}

TEST_F(BubbleFloatTest, HiddenFloatStopsItsFlight) {
    Login();
    sdk::OpenFloatBox(nullptr);
    engine::GameObject* view = WaitForView(SceneType::FloatBox);
    ASSERT_NE(view, nullptr);
    auto* box = view->GetComponent<sdk::LumoFloatBoxView>();
    StepSeconds(2);
    sdk::SDKUIManager::Instance().HideView(SceneType::FloatBox);
    // Read before another frame is stepped, so any later movement would show up as a difference.
    const Vec2 stopped = box->boxRoot->position();
    // A whole flyTime on top of the 2 s already flown is more than the flight had left.
    StepSeconds(box->flyTime);
    // GetView, since ShownView gives null for a hidden view and could not tell it from a destroyed
    // one.
    EXPECT_NE(sdk::SDKUIManager::Instance().GetView(SceneType::FloatBox), nullptr) << "no flight ends it";
    EXPECT_TRUE(Near(box->boxRoot->position(), stopped, 0.001f));
}

// The bubble and float boxes at their daily limit show nothing and tell nobody.
class BoxesAtLimitTest : public BubbleFloatTest {
protected:
    // A levelMax of 0 is used up before the first play. firstTimes is 0 so that the silence cannot
    // come from the first-occasion rule instead.
    std::string ServerPatch() const override {
        return R"({"games": {"Openbox__bubble": {"levelMax": 0, "firstTimes": 0},
                             "Openbox__float": {"levelMax": 0, "firstTimes": 0}}})";
    }
};

TEST_F(BoxesAtLimitTest, ShowNothing) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    sdk::OpenBubbleBox(listener);
    sdk::OpenFloatBox(listener);
    // The searched text stops before the game code, so it matches both boxes' requests.
    ASSERT_TRUE(StepUntil([&] { return CountLogged("/api/game/start ,参数=") == 2; })) << LogText();
    Step(5);
    EXPECT_EQ(ShownView(SceneType::BubbleBox), nullptr);
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr);
    // Both boxes share this listener, so an empty list speaks for the two of them.
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(Logged("page_show"));
}

}  // namespace
}  // namespace boxes_test
