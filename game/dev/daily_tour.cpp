/*
 * Drives the daily screens one after another: the achievement bar, the sign-in, then the offline
 * box. Each leg opens its screen, waits a bounded number of frames, lets the picture settle and
 * hands the shot a flag saying whether the expected screen is up. Claimed rewards lead to the same
 * settlement screen, which is closed before the tour moves on.
 */
#include "game/dev/daily_tour.h"

#include "engine/core/game_object.h"
#include "game/achievement/ui_archivement.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
#include "game/play/ui_game.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/daily_tour_steps.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {

namespace steps = daily_tour_steps;

engine::Task Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

// Gives up silently after limit frames, so callers test IsShown again afterwards.
engine::Task UntilShown(SceneType type, int limit) {
    for (int i = 0; i < limit && !steps::IsShown(type); ++i) co_await engine::NextFrame{};
}

}  // namespace

engine::Task DailyTour(TourSteps& t) {
    UIGame* game = UIGame::Instance();
    if (UIArchivement* bar = game ? game->achievementBar : nullptr) {
        // The step is stored before InitStep runs; Add(5) then moves the bar on from 45 to 50, and
        // the box-opening shot follows that move.
        PlayerData::I().SetAchieveStep(45);
        bar->InitStep();
        co_await Frames(10);
        t.Shoot("achievement_bar", true);
        co_await Frames(2);
        bar->Add(5);
        co_await Frames(20);
        t.Shoot("achievement_box_opening", true);
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        t.Shoot("achievement_settlement", steps::IsShown(SceneType::Settlement));
        co_await Frames(2);
        steps::CloseSettlement();
        co_await Frames(90);
        // The flag is reversed here: this shot passes only once the settlement is gone.
        t.Shoot("achievement_bar_after", !steps::IsShown(SceneType::Settlement));
        co_await Frames(2);
    }
    SinOSManager::Instance().OpenSignInView();
    co_await UntilShown(SceneType::SignIn, 300);
    co_await Frames(40);
    t.Shoot("sign_in_today_open", steps::IsShown(SceneType::SignIn));
    if (steps::IsShown(SceneType::SignIn)) {
        if (engine::Component* claim = steps::SignInClaimButton()) AutoPlayer::QueueTapOn(claim);
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        steps::CloseSettlement();
        co_await Frames(30);
        t.Shoot("sign_in_today_claimed", steps::IsShown(SceneType::SignIn));
        co_await Frames(2);
        // The seventh day as the calendar shows it at the end of a cycle.
        if (steps::ShowSignInDay7()) {
            co_await Frames(4);
            t.Shoot("sign_in_day7", steps::IsShown(SceneType::SignIn));
            co_await Frames(2);
            steps::CloseSignIn();
        }
    }
    co_await Frames(20);
    // The pause is simulated first, so the box opens with the time away already behind it.
    steps::SimulatePause(900);
    SinOSManager::Instance().OpenOfflineBox();
    co_await UntilShown(SceneType::OfflineBox, 300);
    co_await Frames(60);
    t.Shoot("offline_box_three_gifts", steps::IsShown(SceneType::OfflineBox));
    if (steps::IsShown(SceneType::OfflineBox)) {
        if (engine::Component* gift = steps::OfflineGiftButton(1)) AutoPlayer::QueueTapOn(gift);
        // 100 frames after the tap, and before the wait for the settlement, so the shot catches
        // the box itself.
        co_await Frames(60 * 2 - 20);
        t.Shoot("offline_box_opened", steps::IsShown(SceneType::OfflineBox));
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        t.Shoot("offline_box_settlement", steps::IsShown(SceneType::Settlement));
        co_await Frames(2);
        steps::CloseSettlement();
    }
    co_await Frames(10);
}
