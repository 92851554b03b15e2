/*
 * Plays through the game in one coroutine, from the loading screen to the diagnostics panel, and
 * quits the engine at the end. Launch puts the component on a lasting object, and Start hands the
 * folder to a TourSteps that Tour shares with the smaller tours. Reach repeats a poke until its
 * condition holds, lets the screen settle and shoots it, while Await only waits. Steps start from
 * the state the one before left behind, so their order matters. A step that runs out of frames
 * ends the whole tour with exit code 1.
 */
#include "game/dev/screen_tour.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefab.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/board/bubble.h"
#include "game/dev/auto_player.h"
#include "game/dev/cashout_tour.h"
#include "game/dev/daily_tour.h"
#include "game/dev/friends_tour.h"
#include "game/dev/guide_tour.h"
#include "game/dev/slot_tour.h"
#include "game/dev/social_tour.h"
#include "game/dev/tasks_tour.h"
#include "game/dev/tour_helpers.h"
#include "game/dev/tour_steps.h"
#include "game/dev/turntable_tour.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_screens.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/start/start_screens.h"

namespace {

// Every screen in the order a player meets them. A new screen: one Reach line where it is met.
engine::Task Tour(std::shared_ptr<TourSteps> tour) {
    // The shared pointer is a parameter, so the coroutine's frame keeps the steps alive across
    // every wait; the smaller tours borrow this reference.
    TourSteps& t = *tour;
    StepOptions loading;
    // Reach counts 0.25 * 60 = 15 uncovered frames before the shot. The loading screen must still
    // be up after them, or the tour fails as closed too early.
    loading.settle = 0.25f;
    co_await t.Reach(
        "loading", [] { return Shown(UILoad::Instance()); }, loading);
    co_await t.Reach("main_menu", [] { return Shown(UIMain::Instance()); });
    co_await GuideTour(t);
    // The instance is looked up again at each poke, and TapOn ignores a null or hidden widget, so
    // poking too early does no harm.
    StepOptions play = Poking([] { TapOn(UIMain::Instance() ? UIMain::Instance()->play : nullptr); }, 60);
    play.settle = 0.3f;  // the level banner stays 1.5 s
    co_await t.Reach(
        "level_start", [] { return Shown(UIGame::Instance()); }, play);

    // The reward boxes, opened on purpose through the game's door to the SDK (each opening counts as
    // an occasion, so the first-times rule lets one through after a few).
    co_await t.Reach(
        "popup_box", [] { return SdkShown("popup_box"); },
        Poking([] { SinOSManager::Instance().OpenPopupBox(); }));
    StepOptions claim = Poking([] { TapSdkButton("popup_box", {"openBtn", "box"}); }, 120, 60 * 40);
    // Without this the wait would dismiss the box as a covering popup before its open button is
    // tapped; Reach adds only the settlement itself.
    claim.keep = {"popup_box"};
    claim.settle = 1.2f;
    co_await t.Reach(
        "settlement", [] { return SdkShown("settlement"); }, claim);
    StepOptions bubble = Poking([] { SinOSManager::Instance().OpenBubbleBox(); });
    bubble.settle = 1.5f;  // it fades in after half a second
    co_await t.Reach(
        "bubble_box", [] { return SdkShown("bubble_box"); }, bubble);
    SinOSManager::Instance().RemoveBubbleBox();
    StepOptions flying = Poking([] { SinOSManager::Instance().OpenFloatBox(); });
    flying.settle = 2.5f;  // on its way in across the screen
    co_await t.Reach(
        "float_box", [] { return SdkShown("float_box"); }, flying);
    SinOSManager::Instance().RemoveFloatBox();

    // The scratch card from the play screen's entrance: locked behind its advertisement (the ad is
    // watched to its end), scratched half, cleared, and paid.
    constexpr const char* kScratch = "LumoScratcherView";
    // Reach keeps only the screen named like its shot, and scratch_card_start is no SDK screen's
    // name, so the card has to be listed for each of these steps.
    auto scratching = [](StepOptions o) {
        o.keep = {"scratch_card", "settlement"};
        return o;
    };
    co_await t.Reach(
        "scratch_card_start", [] { return Part(kScratch, "content") != nullptr; },
        scratching(Poking(
            [] {
                UIGame* game = UIGame::Instance();
                engine::Transform* entrance =
                    game ? game->transform()->Find("top/ScratchCardEntrance") : nullptr;
                if (entrance) TapOn(entrance->gameObject()->GetComponent<engine::ui::Button>());
            },
            90)));
    // The advertisement is left out of the kept screens, so the wait itself taps its way out once
    // it can be dismissed.
    StepOptions unlock = scratching(Poking(
        [] {
            if (engine::GameObject* video = Part(kScratch, "content/lockView/videoBtn"))
                TapOn(video->GetComponent<engine::ui::Button>());
        },
        90, 60 * 40));
    co_await t.Await(
        "scratch card unlocked",
        [] {
            // Unlocked means the card is up, its video button is gone or hidden, and no
            // advertisement is still showing.
            engine::GameObject* video = Part(kScratch, "content/lockView/videoBtn");
            return Part(kScratch, "content") && !(video && video->activeInHierarchy()) &&
                   !SdkShown("advertisement");
        },
        unlock);
    // Rows lie a seventh of the height apart: from 0 they fall at 0, 0.14, 0.29 and 0.43, so four
    // rows are drawn before 0.45. The second stroke starts at 0.45 and draws four more.
    co_await Scratch(Part(kScratch, "content/cards/cardA/cover"), 0.0f, 0.45f);
    StepOptions still = scratching({});
    // Six frames are enough here, as the condition already holds and the stroke before the step
    // makes the picture.
    still.settle = 0.1f;
    co_await t.Reach(
        "scratch_card_scratching", [] { return Part(kScratch, "content") != nullptr; }, still);
    co_await Scratch(Part(kScratch, "content/cards/cardA/cover"), 0.45f, 1.0f);
    co_await t.Reach(
        "scratch_card_win", [] { return Part(kScratch, "content") != nullptr; }, still);
    // No poke is set: the settlement has to follow from the cleared card.
    StepOptions paid = scratching({});
    paid.settle = 1.0f;
    co_await t.Reach(
        "scratch_card_settlement", [] { return SdkShown("settlement"); }, paid);
    co_await SlotTour(t);
    co_await TurntableTour(t);

    // The empty poke leaves the wait to close SDK popups and follow guides until the board takes
    // taps. TapBestGroup does nothing before that.
    co_await t.Await("play", Playable, Poking({}, 30, 60 * 60));
    TapBestGroup();
    // The play screen is already shown, so the shot comes 30 settling frames after the single tap.
    StepOptions pop;
    pop.settle = 0.5f;
    co_await t.Reach(
        "pop", [] { return Shown(UIGame::Instance()); }, pop);
    co_await t.Reach(
        "win", [] { return Shown(UIWin::Instance()); }, Poking(TapBestGroup, 36, 60 * 120));
    // Playable also rules out the new level banner, so the pause button is not tried under it.
    co_await t.Await(
        "next level", Playable,
        Poking([] { TapOn(UIWin::Instance() ? UIWin::Instance()->nextBtn : nullptr); }, 60, 60 * 30));
    co_await t.Reach(
        "pause", [] { return Shown(PopupPause::Instance()); },
        Poking([] { TapOn(UIGame::Instance() ? UIGame::Instance()->btnPause : nullptr); }, 60));
    co_await t.Await(
        "play again", Playable,
        Poking([] { TapOn(PopupPause::Instance() ? PopupPause::Instance()->btnContinue : nullptr); }, 60));
    // The daily screens (achievement bar, sign-in, offline box) with their own shots.
    co_await DailyTour(t);
    co_await TasksTour(t);
    co_await FriendsTour(t);
    co_await t.Await("play after the daily screens", Playable, Poking({}, 30, 60 * 60));
    co_await CashoutTour(t);
    co_await t.Await("play after cashing out", Playable, Poking({}, 30, 60 * 60));

    // A goal out of reach, to see the way a lost level goes.
    if (UIGame* game = UIGame::Instance()) {
        // The score needed is raised in the running level and its label is rewritten to match: a
        // goal of 2000 would become 102000.
        game->level.score += 100000;
        if (game->goalNum) game->goalNum->SetText(std::to_string(game->level.score));
    }
    co_await t.Reach(
        "revival", [] { return Shown(UIRevival::Instance()); }, Poking(TapBestGroup, 36, 60 * 120));
    co_await t.Reach(
        "restart", [] { return Shown(PopupRestart::Instance()); },
        Poking([] { TapOn(UIRevival::Instance() ? UIRevival::Instance()->btnSkip : nullptr); }, 60));
    // The run is over: back to the menu, where the settings are.
    co_await t.Await(
        "menu again", [] { return Shown(UIMain::Instance()); },
        Poking([] { TapOn(PopupRestart::Instance() ? PopupRestart::Instance()->again : nullptr); }, 60));
    co_await t.Reach(
        "settings", [] { return Shown(UISet::Instance()); },
        Poking([] { TapOn(UIMain::Instance() ? UIMain::Instance()->setting : nullptr); }, 60));
    // A missing settings instance counts as closed too, since Shown is false for null.
    co_await t.Await(
        "settings closed", [] { return !Shown(UISet::Instance()); },
        Poking([] { TapOn(UISet::Instance() ? UISet::Instance()->close : nullptr); }, 60));
    co_await SocialTour(t);

    // The testers' diagnostics panel, as the log console opens it.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Ref<engine::GameObject> judge =
        engine::Prefab::Instantiate("Prefabs/UI/JudgePanel", canvas ? canvas->transform() : nullptr);
    if (judge) judge->SetActive(true);
    // The lambda holds its own reference to the panel and is built outside the co_await
    // expression. If the prefab did not load, it stays false and the step fails at its frame
    // limit.
    const std::function<bool()> judgeShown = [judge] { return judge && judge->activeInHierarchy(); };
    co_await t.Reach("diagnostics", judgeShown);
    // Checks that the file of each shot exists before it sets exit code 0 and quits.
    co_await t.Finish();
}

}  // namespace

ScreenTour* ScreenTour::Launch(const std::string& folder) {
    // A failure here is only logged; the tour still runs, and Finish fails it if a shot's file is
    // absent.
    if (!engine::Files::CreateDirectories(folder)) engine::Log::Error("screen tour: cannot make " + folder);
    engine::GameObject* go = engine::GameObject::Create("ScreenTour");
    go->DontDestroyOnLoad();
    auto* tour = go->AddComponent<ScreenTour>();
    // Must be set before Start runs, which copies it into the steps.
    tour->folder = folder;
    return tour;
}

void ScreenTour::Start() {
    StartCoroutine(Tour(std::make_shared<TourSteps>(folder)));
}
