/*
 * Drives the overlay object that owns the loading spinner, toasts, the modal dialog and the guide
 * mask, and checks their timing and stacking order. The fixture builds a small canvas with the
 * overlay below a menu, writes the templates as resource files, and moves the clock frame by frame
 * with RunUntil. The overlay, the toast channel, the timer and the pool are reached through static
 * calls, so each test starts from a fresh setup and the pool is emptied afterwards. Times in the
 * tests are picked just before and just after the moment something should change.
 */
#include "foundation/overlay/game_util.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "foundation/pool/simple_pool.h"
#include "foundation/toast/toast.h"
#include "foundation/util/timer.h"
#include "foundation/util/util.h"
#include "tests/foundation/engine_fixture.h"

using foundation::GameUtil;

namespace {

// The spotlight as the overlay sees it: where it points and how often it restarted.
class Spotlight : public engine::Component, public foundation::IGuideMask {
public:
    // Recorded in place of any drawing, so the tests can tell a mask that was aimed from one that
    // was really started.
    engine::ui::Image* target = nullptr;
    int restarts = 0;
    void SetTarget(engine::ui::Image* t) override { target = t; }
    void Restart() override { ++restarts; }
};

class GameUtilTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteResource("Prefabs/UI/Toast.json", R"({"name": "Toast", "rect": {"size": [600, 120]}})");
        // The children exist before GameUtil is added, because the tests expect it to have found
        // its mask and spinner without being handed them. The menu is created after the overlay,
        // so the overlay starts at sibling index 0 and has to move to be on top.
        auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
        auto* go = engine::GameObject::Create("GameUtil", canvas->transform(), true);
        auto* maskGo = engine::GameObject::Create("guideMask", go->transform(), true);
        spotlight = maskGo->AddComponent<Spotlight>();
        maskGo->SetActive(false);
        spinner = engine::GameObject::Create("loading", go->transform(), true);
        spinner->SetActive(false);
        engine::GameObject::Create("menu", canvas->transform(), true);
        util = go->AddComponent<GameUtil>();
        foundation::Util::ClearCache();
    }
    // Called by the tests that open a dialog, not by SetUp, so that one test can run without the
    // template. The component types must be registered first, since the template refers to them by
    // name. The child names are the ones the tests look up.
    void WriteModal() {
        engine::ui::RegisterUiComponents();
        engine::ui::RegisterWidgetComponents();
        WriteResource("Prefabs/PopupModal.json", R"({"name": "PopupModal", "rect": {"size": [800, 500]},
            "components": [{"type": "Image"}],
            "children": [
              {"name": "desc", "components": [{"type": "Text"}]},
              {"name": "buttonClose", "components": [{"type": "Image"}, {"type": "Button"}]},
              {"name": "btnConfirm", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    }
    // Needs a dialog that has already been built by ShowModal and a child of that name; neither is
    // checked here.
    engine::ui::Button* ButtonOf(const char* name) const {
        return util->modal()->transform()->Find(name)->gameObject()->GetComponent<engine::ui::Button>();
    }
    void TearDown() override {
        // The pool is static and would carry its objects into the next test, so it is emptied
        // while the engine is still up.
        foundation::SimplePool::ClearPool();
        EngineFixture::TearDown();
    }
    // Takes an absolute time on the game clock, not a duration. The small tolerance keeps rounding
    // from costing an extra frame; otherwise the clock may stop up to one frame past t.
    void RunUntil(double t) {
        while (engine::Time::time() < t - 1e-9) Step();
    }
    GameUtil* util = nullptr;
    engine::GameObject* spinner = nullptr;
    Spotlight* spotlight = nullptr;
};

TEST_F(GameUtilTest, CreationSetsUpTheDefaultChannelTimerHostAndLoadingFallback) {
    EXPECT_EQ(GameUtil::Instance(), util);
    EXPECT_EQ(util->loading, spinner);
    ASSERT_NE(foundation::Toast::moduleDef(), nullptr);
    EXPECT_EQ(foundation::Toast::moduleDef()->parent.get(), util->transform());
    bool ran = false;
    // Due at 0.1 s, but its host is destroyed first. Running on to 0.5 s shows that the schedule
    // was dropped and not merely late.
    foundation::Timer::Schedule(0.1f, [&] { ran = true; });
    engine::DestroyImmediate(util->gameObject());  // the overlay hosts the schedules
    RunUntil(0.5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(GameUtil::Instance(), nullptr);
}

TEST_F(GameUtilTest, LoadingShowsOnceAndHidesItselfAfterThreeSeconds) {
    // The result tells whether the spinner was already showing: false for the first call, true for
    // the second.
    EXPECT_FALSE(util->ShowLoading());
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_EQ(util->transform()->GetSiblingIndex(), 1);  // on top of the menu
    EXPECT_TRUE(util->ShowLoading());
    RunUntil(2.9);
    EXPECT_TRUE(spinner->activeSelf());
    RunUntil(3.05);
    EXPECT_FALSE(spinner->activeSelf());

    // Hidden early and shown again: the new show gets its own full three seconds.
    util->ShowLoading();
    RunUntil(4);
    util->HideLoading();
    util->ShowLoading();
    RunUntil(6.5);
    EXPECT_TRUE(spinner->activeSelf());
    RunUntil(7.1);
    EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(GameUtilTest, ShowToastBringsTheOverlayOnTopForOnePointThreeSeconds) {
    util->ShowToast("Saved");
    EXPECT_EQ(util->transform()->GetSiblingIndex(), 1);
    auto* channel = foundation::Toast::moduleDef();
    ASSERT_EQ(channel->queue.size(), 1u);
    // Holds on to the toast itself, so it can be watched without going back to the queue. It is
    // read after the fade, so the toast has to be switched off then and not destroyed.
    engine::Ref<engine::GameObject> toast(channel->queue.front().get());
    // The end is at 1.3 + 0.4 = 1.7 s, and the two checks lie on either side of it.
    RunUntil(1.65);
    EXPECT_TRUE(toast->activeSelf());  // shown 1.3 s, then 0.4 s of fading
    RunUntil(1.72);
    EXPECT_FALSE(toast->activeSelf());
}

TEST_F(GameUtilTest, ModalIsBuiltOnceBesideTheOverlayAndConfirmRunsOnlyTheLatestAction) {
    WriteModal();
    std::vector<int> ran;
    util->ShowModal(
        "first?", [&] { ran.push_back(1); }, true);
    engine::GameObject* dialog = util->modal();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->transform()->parent(), util->transform()->parent());
    // Last among its siblings, which puts the dialog above the overlay and the menu.
    EXPECT_EQ(dialog->transform()->GetSiblingIndex(), dialog->transform()->parent()->childCount() - 1);
    auto* desc = dialog->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(desc->text(), "first?");
    EXPECT_TRUE(dialog->transform()->Find("buttonClose")->gameObject()->activeSelf());

    // Without the third argument the dialog has no cancel button, so reuse must also hide the one
    // left visible by the first call.
    util->ShowModal("second?", [&] { ran.push_back(2); });
    EXPECT_EQ(util->modal(), dialog);  // reused
    EXPECT_EQ(desc->text(), "second?");
    EXPECT_FALSE(dialog->transform()->Find("buttonClose")->gameObject()->activeSelf());
    ButtonOf("btnConfirm")->Press();
    // The second call replaced the first action. Had the handlers been added up, this would hold 1
    // as well.
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(GameUtilTest, CancelClosesWithoutTheActionAndConfirmMayOpenTheNextDialog) {
    WriteModal();
    int confirmed = 0;
    util->ShowModal(
        "sure?", [&] { ++confirmed; }, true);
    ButtonOf("buttonClose")->Press();
    EXPECT_FALSE(util->modal()->activeSelf());
    EXPECT_EQ(confirmed, 0);

    // The first action opens a dialog while it is itself running from the confirm button, and both
    // share one object. The close therefore has to come before the action; the other way round it
    // would hide step 2. The stored action is also replaced in the middle of its own call.
    util->ShowModal("step 1", [&] { util->ShowModal("step 2", [&] { confirmed += 10; }); });
    ButtonOf("btnConfirm")->Press();
    EXPECT_TRUE(util->modal()->activeSelf());  // the next dialog is up
    ButtonOf("btnConfirm")->Press();
    EXPECT_EQ(confirmed, 10);
}

TEST_F(GameUtilTest, MissingModalTemplateIsLogged) {
    // WriteModal was not called, so there is no template to load. The call must come back with an
    // error in the log and no dialog.
    util->ShowModal("x");
    EXPECT_EQ(util->modal(), nullptr);
    EXPECT_GE(CountType(engine::LogType::Error), 1);
}

TEST_F(GameUtilTest, GuideMaskSpotlightsTheTargetAfterItsDelayAndStopsTaps) {
    bool canHit = true;
    // The callback is static and refers to a local variable, so it has to be cleared before this
    // test returns.
    GameUtil::onCanHit = [&](bool v) { canHit = v; };
    EXPECT_EQ(util->guideMask.get(), spotlight);  // the first child's mask
    auto* button = engine::GameObject::Create("btnPlay", nullptr, true);
    auto* image = button->AddComponent<engine::ui::Image>();

    button->SetActive(false);
    util->ShowGuideMask(button, "menu", 0.5f);  // inactive target: nothing at all
    EXPECT_FALSE(util->HasShowGuideMask("menu"));
    EXPECT_TRUE(canHit);

    button->SetActive(true);
    util->ShowGuideMask(button, "menu", 0.5f);
    EXPECT_TRUE(util->HasShowGuideMask("menu"));
    EXPECT_EQ(util->GetCurGuide(), "menu");
    // The aim, the guide's name and the block on taps take effect at once. Just the mask's
    // appearance waits for the 0.5 s, so the player cannot tap during the delay.
    EXPECT_EQ(spotlight->target, image);
    EXPECT_FALSE(canHit);
    RunUntil(0.45);
    EXPECT_FALSE(spotlight->gameObject()->activeSelf());
    RunUntil(0.55);
    EXPECT_TRUE(spotlight->gameObject()->activeSelf());
    EXPECT_EQ(spotlight->restarts, 1);

    util->HideGuideMask();
    EXPECT_TRUE(canHit);
    EXPECT_FALSE(spotlight->gameObject()->activeSelf());
    EXPECT_EQ(util->GetCurGuide(), "");
    // Hiding clears the current guide but not the record that it has been shown.
    EXPECT_TRUE(util->HasShowGuideMask("menu"));
    GameUtil::onCanHit = nullptr;
}

TEST_F(GameUtilTest, HidingBeforeTheDelayKeepsTheMaskDown) {
    auto* button = engine::GameObject::Create("btnItem", nullptr, true);
    util->ShowGuideMask(button, "item", 0.5f);
    util->HideGuideMask();
    // Runs well past the 0.5 s at which the mask would have come up. A restart count of 0 shows
    // that the delayed step did not run at all.
    RunUntil(1);
    EXPECT_FALSE(spotlight->gameObject()->activeSelf());
    EXPECT_EQ(spotlight->restarts, 0);
}

TEST_F(GameUtilTest, DelayRunsOnGameTime) {
    int runs = 0;
    util->Delay(0.5f, [&] { ++runs; });
    // Half speed makes the wait take about twice as many frames, yet both Delay and RunUntil go by
    // the game clock, so the action is still due at 0.5.
    engine::Time::SetTimeScale(0.5f);
    RunUntil(0.49);
    EXPECT_EQ(runs, 0);
    RunUntil(0.51);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(util->HasShowGuideMask("guide1"));
    EXPECT_EQ(util->GetCurGuide(), "");
}

}  // namespace
