#include "game/dev/guide_tour.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/overlay/game_util.h"
#include "game/board/bubble.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_helpers.h"
#include "game/dev/tour_steps.h"
#include "game/guides/guide_mask.h"
#include "game/guides/popup_guide.h"
#include "game/play/game_flow.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_screens.h"

namespace {

// The spotlight is up on the named guide.
bool GuideUp(const char* name) {
    guides::GuideMask* mask = guides::LiveMask();
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    return Shown(mask) && overlay && overlay->GetCurGuide() == name;
}

bool SdkShown(const std::vector<std::string>& names) {
    std::vector<SdkScreen> screens = ShownSdkScreens();
    for (const std::string& n : names)
        if (FindSdkScreen(screens, n)) return true;
    return false;
}

StepOptions Options(float settle, std::function<void()> poke, int every, int limit) {
    StepOptions o;
    o.settle = settle;
    o.poke = std::move(poke);
    o.pokeEvery = every;
    o.limit = limit;
    return o;
}

// A new play screen at level n, its goal counted from the level before, as --level starts one.
void StartLevel(int n) {
    GameManager* gm = GameManager::I;
    if (!gm) return;
    int banked = 0;
    if (n > 1) {
        gm->gameData.currLevel = n - 2;
        banked = gm->GetCurrentLevel().score;
    }
    gm->gameData.currLevel = n - 1;
    gm->gameData.score = banked;
    GameFlow::DestroyPlayScreen();
    GameFlow::ShowPlayScreen();
}

StepOptions Options(float settle) {
    return Options(settle, {}, 40, 60 * 30);
}

StepOptions Options(float settle, std::function<void()> poke) {
    return Options(settle, std::move(poke), 40, 60 * 30);
}

// The SDK screens the level 3 and 4 steps open.
bool DailyTaskGuideShown() {
    return SdkShown({"daily_task_guide"});
}
bool RateGuideShown() {
    return SdkShown({"guide_view", "rate_view"});
}

bool AtLevel(int n) {
    UIGame* game = UIGame::Instance();
    return Shown(game) && game->level.level == n && !Shown(UINewLevel::Instance());
}

// Shoots the SDK screen a level's step opens when the configuration lets it open. Plain arguments
// only: this compiler destroys a coroutine's class-type parameters twice.
engine::Task MaybeShot(TourSteps& t, const char* shot, bool (*shown)(), const char* missing) {
    for (int i = 0; i < 60 * 4 && !shown(); ++i) co_await engine::NextFrame{};
    if (!shown()) {
        engine::Log::Info(std::string("tour: no ") + shot + " shot: " + missing);
        co_return;
    }
    StepOptions o = Options(1.0f);
    for (const SdkScreen& screen : ShownSdkScreens()) o.keep.push_back(screen.name);
    co_await t.Reach(shot, shown, o);
}

}  // namespace

bool WalkGuide() {
    static int lastTap = -1000;
    engine::Component* target = nullptr;
    if (guides::PopupGuide* popup = guides::PopupGuide::Instance(); Shown(popup))
        target = popup->OK;
    else if (guides::GuideMask* mask = guides::LiveMask(); Shown(mask))
        target = mask->target.get();
    else
        return false;
    const int frame = engine::Time::frameCount();
    if (target && (frame - lastTap >= 30 || frame < lastTap)) {
        lastTap = frame;
        AutoPlayer::QueueTapOn(target);
    }
    return true;
}

engine::Task GuideTour(TourSteps& t) {
    // The menu of the first launch: the play button in the spotlight. Each later step is reached
    // by the tour's walker doing what the guide on screen asks.
    co_await t.Reach(
        "guide_start", [] { return GuideUp("start"); }, Options(1.4f));
    co_await t.Reach(
        "guide_how_to_play", [] { return Shown(guides::PopupGuide::Instance()); }, Options(2.0f));
    co_await t.Reach(
        "guide_item_bomb", [] { return GuideUp("btnBomb"); }, Options(1.4f, TapBestGroup));
    co_await t.Reach(
        "guide_bomb_target", [] { return GuideUp("bombuse"); }, Options(1.4f));
    co_await t.Reach(
        "guide_item_fresh", [] { return GuideUp("btnFresh"); }, Options(1.4f));
    co_await t.Reach(
        "guide_item_same", [] { return GuideUp("btnSame"); }, Options(1.4f));
    co_await t.Reach(
        "guide_same_target", [] { return GuideUp("sameuse"); }, Options(1.4f));
    co_await t.Reach(
        "guide_item_all", [] { return GuideUp("btnAll"); }, Options(1.4f));
    // The tutorial's clear-all ends the board; a goal already met takes the walkthrough to level 2.
    if (UIGame* game = UIGame::Instance(); game && GameManager::I)
        game->level.score = std::min(game->level.score, GameManager::I->gameData.scoreTemp);
    co_await t.Await(
        "level 2", [] { return AtLevel(2); },
        Options(
            0,
            [] {
                if (UIWin* win = UIWin::Instance(); Shown(win) && win->nextBtn)
                    AutoPlayer::QueueTapOn(win->nextBtn);
            },
            60, 60 * 40));
    UIGame* game = UIGame::Instance();
    if (game && game->invitationAdEntrance && game->invitationAdEntrance->activeInHierarchy())
        co_await t.Reach(
            "guide_friends", [] { return GuideUp("friends"); }, Options(1.4f));
    else
        engine::Log::Info("tour: no guide_friends shot: the friends-prize entrance is shut");
    co_await t.Await(
        "level 2 free of guides", [] { return Playable() && !WalkGuide(); }, Options(0, {}, 30, 60 * 30));
    // Levels 3 and 4 as the level option starts them: their steps open SDK guides.
    StartLevel(3);
    co_await t.Await(
        "level 3", [] { return AtLevel(3); }, Options(0.0f));
    co_await MaybeShot(t, "guide_daily_task", &DailyTaskGuideShown, "the daily-task entrance is shut");
    StartLevel(4);
    co_await t.Await(
        "level 4", [] { return AtLevel(4); }, Options(0.0f));
    co_await MaybeShot(t, "guide_rate", &RateGuideShown, "the rate guide did not open");
    // The rest of the tour plays a fresh level 1, the guides behind it.
    StartLevel(1);
    co_await t.Await(
        "level 1 again", [] { return Shown(UIGame::Instance()) && UIGame::Instance()->level.level == 1; },
        Options(0.0f));
}
