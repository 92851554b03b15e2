#include "game/dev/screen_tour.h"

#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "game/board/bubble.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_screens.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/start/start_screens.h"

namespace {

bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

bool SdkShown(const char* name) {
    return FindSdkScreen(ShownSdkScreens(), name) != nullptr;
}

// The play screen takes taps: no banner, no level end under way.
bool Playable() {
    UIGame* game = UIGame::Instance();
    return Shown(game) && !game->pop && GameManager::I && GameManager::I->canHit &&
           !Shown(UINewLevel::Instance());
}

// A tap on the biggest group, as the bot plays.
void TapBestGroup() {
    if (!Playable()) return;
    if (Bubble* b = AutoPlayer::BestBubble())
        AutoPlayer::QueueTap(AutoPlayer::ScreenPointOf(b->transform()->position()));
}

void TapOn(engine::Component* widget) {
    if (Shown(widget)) AutoPlayer::QueueTapOn(widget);
}

// Taps a named button of an SDK screen (the box's open button, for example).
void TapSdkButton(const char* screenName, std::initializer_list<const char*> buttons) {
    std::vector<SdkScreen> screens = ShownSdkScreens();
    const SdkScreen* screen = FindSdkScreen(screens, screenName);
    if (!screen) return;
    for (const char* name : buttons)
        if (engine::ui::Button* b = SdkScreenButton(*screen, name)) {
            AutoPlayer::QueueTapOn(b);
            return;
        }
}

StepOptions Poking(std::function<void()> poke, int every = 30, int limit = 60 * 30) {
    StepOptions o;
    o.poke = std::move(poke);
    o.pokeEvery = every;
    o.limit = limit;
    return o;
}

// Every screen in the order a player meets them. A new screen: one Reach line where it is met.
engine::Task Tour(std::shared_ptr<TourSteps> tour) {
    TourSteps& t = *tour;
    StepOptions loading;
    loading.settle = 0.25f;
    co_await t.Reach(
        "loading", [] { return Shown(UILoad::Instance()); }, loading);
    co_await t.Reach("main_menu", [] { return Shown(UIMain::Instance()); });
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

    co_await t.Await("play", Playable, Poking({}, 30, 60 * 60));
    TapBestGroup();
    StepOptions pop;
    pop.settle = 0.5f;
    co_await t.Reach(
        "pop", [] { return Shown(UIGame::Instance()); }, pop);
    co_await t.Reach(
        "win", [] { return Shown(UIWin::Instance()); }, Poking(TapBestGroup, 36, 60 * 120));
    co_await t.Await(
        "next level", Playable,
        Poking([] { TapOn(UIWin::Instance() ? UIWin::Instance()->nextBtn : nullptr); }, 60, 60 * 30));
    co_await t.Reach(
        "pause", [] { return Shown(PopupPause::Instance()); },
        Poking([] { TapOn(UIGame::Instance() ? UIGame::Instance()->btnPause : nullptr); }, 60));
    co_await t.Await(
        "play again", Playable,
        Poking([] { TapOn(PopupPause::Instance() ? PopupPause::Instance()->btnContinue : nullptr); }, 60));

    // A goal out of reach, to see the way a lost level goes.
    if (UIGame* game = UIGame::Instance()) game->level.score += 100000;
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
    co_await t.Await(
        "settings closed", [] { return !Shown(UISet::Instance()); },
        Poking([] { TapOn(UISet::Instance() ? UISet::Instance()->close : nullptr); }, 60));

    // The testers' diagnostics panel, as the log console opens it.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Ref<engine::GameObject> judge =
        engine::Prefab::Instantiate("Prefabs/UI/JudgePanel", canvas ? canvas->transform() : nullptr);
    if (judge) judge->SetActive(true);
    co_await t.Reach("diagnostics", [judge] { return judge && judge->activeInHierarchy(); });
    co_await t.Finish();
}

}  // namespace

ScreenTour* ScreenTour::Launch(const std::string& folder) {
    std::filesystem::create_directories(folder);
    engine::GameObject* go = engine::GameObject::Create("ScreenTour");
    go->DontDestroyOnLoad();
    auto* tour = go->AddComponent<ScreenTour>();
    tour->folder = folder;
    return tour;
}

void ScreenTour::Start() {
    StartCoroutine(Tour(std::make_shared<TourSteps>(folder)));
}
