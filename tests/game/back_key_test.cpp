// The back key in the booted game: an open SDK view closes first, then play pauses, then the game
// ends.
#include "engine/platform/input.h"
#include "game/popups/popups.h"
#include "play_fixture.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace {

// A null panel counts as not shown, so this can be asked before a popup exists. A panel under an
// inactive parent is not shown either.
bool Shown(engine::Component* panel) {
    return panel && panel->gameObject()->activeInHierarchy();
}

class BackKeyTest : public PlayTest {
protected:
    // The key is only queued by PushKey. The step after it lets the game handle the press, so
    // callers can check the result at once.
    void PressBack() {
        engine::Input::PushKey(engine::Key::Back);
        Step();
    }
};

TEST_F(BackKeyTest, ClosesTheTopSdkViewThenPausesThenResumes) {
    Boot();
    auto& ui = sdk::SDKUIManager::Instance();
    ASSERT_NE(ui.ShowView(sdk::SceneCommonType::RateView, nullptr), nullptr);
    Step();

    PressBack();
    EXPECT_FALSE(ui.IsShow(sdk::SceneCommonType::RateView)) << "the SDK view closes first";
    EXPECT_FALSE(Shown(PopupPause::Instance()));
    EXPECT_FALSE(app->engine().quitRequested());

    PressBack();
    EXPECT_TRUE(Shown(PopupPause::Instance())) << "during play the key pauses";
    EXPECT_FALSE(app->engine().quitRequested());

    // The same key now resumes, because the pause popup is open. The 30 extra frames leave time
    // for it to close before the check.
    PressBack();
    Step(30);
    EXPECT_FALSE(Shown(PopupPause::Instance())) << "on the pause popup the key resumes";
    EXPECT_FALSE(app->engine().quitRequested()) << "the game is not left from a level";
}

TEST_F(BackKeyTest, ALockedSdkViewKeepsTheKeyAndStays) {
    Boot();
    auto& ui = sdk::SDKUIManager::Instance();
    engine::GameObject* view = ui.ShowView(sdk::SceneCommonType::RateView, nullptr);
    ASSERT_NE(view, nullptr);
    // The lock is set on the view itself, before the press. The key must then be used up by the
    // locked view: it neither closes the view nor falls through to the pause popup behind it.
    view->GetComponent<sdk::LumoCommonView>()->isLockView = true;
    Step();
    PressBack();
    EXPECT_TRUE(ui.IsShow(sdk::SceneCommonType::RateView));
    EXPECT_FALSE(Shown(PopupPause::Instance()));
    EXPECT_FALSE(app->engine().quitRequested());
}

}  // namespace
