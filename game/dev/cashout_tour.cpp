/*
 * Opens the withdrawal page and closes it again by tapping, as a player would. Each step pairs a
 * tap with a condition read from the page, and it is the condition, not the tap, that ends the
 * step.
 */
#include "game/dev/cashout_tour.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dev/tour_helpers.h"
#include "game/dev/tour_steps.h"
#include "game/play/ui_game.h"
#include "game/sdk_facade/sdk_screens.h"

namespace {

// The cash counter is a button: its label's parent.
void TapCashCounter() {
    UIGame* game = UIGame::Instance();
    engine::ui::Text* cash = game ? game->mGoldCoinNum : nullptr;
    engine::Transform* parent = cash ? cash->transform()->parent() : nullptr;
    if (parent) TapOn(parent->gameObject()->GetComponent<engine::ui::Button>());
}

bool ScreenIdle(const char* name) {
    const std::vector<SdkScreen> screens = ShownSdkScreens();
    const SdkScreen* screen = FindSdkScreen(screens, name);
    // A page that is up but still busy counts as not reached, which keeps a half-loaded page out
    // of the shot.
    return screen && !screen->busy;
}

}  // namespace

engine::Task CashoutTour(TourSteps& t) {
    StepOptions withdraw = Poking(TapCashCounter, 60);
    withdraw.keep = {"withdraw_page"};
    withdraw.settle = 0.5f;
    co_await t.Reach(
        "withdraw_page", [] { return ScreenIdle("withdraw_page"); }, withdraw);
    co_await t.Await(
        "withdraw page closed", [] { return !SdkShown("withdraw_page"); },
        Poking([] { TapSdkButton("withdraw_page", {"close"}); }, 30));
}
