#include "game/dev/slot_tour.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
#include "game/sdk_facade/sdk_screens.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {

constexpr const char* kSlot = "LumoSlotView";

// A part of the shown slot view by its path, or null.
engine::GameObject* Part(const char* path) {
    engine::GameObject* root = engine::GameObject::Find(kSlot);
    engine::Transform* t = root && root->activeInHierarchy() ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

bool Active(const char* path) {
    engine::GameObject* go = Part(path);
    return go && go->activeInHierarchy();
}

engine::ui::Button* PlayButton() {
    engine::GameObject* go = Part("content/playBtn");
    return go ? go->GetComponent<engine::ui::Button>() : nullptr;
}

bool Advertising() {
    return FindSdkScreen(ShownSdkScreens(), "advertisement") != nullptr;
}

// Opens the slot machine when it is not shown, else presses its play button when it takes presses.
void PlayOrOpen() {
    if (!Part("content")) {
        SinOSManager::Instance().OpenSlot();
        return;
    }
    engine::ui::Button* play = PlayButton();
    if (play && play->interactable() && !Advertising()) AutoPlayer::QueueTapOn(play);
}

StepOptions Slot(std::function<void()> poke, int every, int limit, float settle) {
    StepOptions o;
    o.poke = std::move(poke);
    o.pokeEvery = every;
    o.limit = limit;
    o.settle = settle;
    o.keep = {"slot"};
    return o;
}

}  // namespace

engine::Task SlotTour(TourSteps& t) {
    co_await t.Reach(
        "slot_start", [] { return Part("content") != nullptr; },
        Slot([] { SinOSManager::Instance().OpenSlot(); }, 90, 60 * 30, 0.8f));
    // Pressed: after its advertisement the reels run for about 4.6 s; the shot is taken mid-spin.
    co_await t.Reach(
        "slot_spin",
        [] {
            engine::ui::Button* play = PlayButton();
            return play && !play->interactable() && !Advertising();
        },
        Slot(PlayOrOpen, 60, 60 * 30, 1.2f));
    // Played until a line is won (the server decides; a lost play is simply played again).
    co_await t.Reach(
        "slot_win", [] { return Active("content/machine/win"); }, Slot(PlayOrOpen, 30, 60 * 240, 0.2f));
    // Played on, and opened again after each round, until no play is left today.
    co_await t.Reach(
        "slot_no_plays", [] { return Active("content/tips"); }, Slot(PlayOrOpen, 30, 60 * 240, 0.8f));
    StepOptions closing;
    closing.keep = {"slot"};
    closing.poke = [] {
        if (engine::GameObject* close = Part("content/closeBtn"))
            if (auto* b = close->GetComponent<engine::ui::Button>()) AutoPlayer::QueueTapOn(b);
    };
    closing.pokeEvery = 30;
    co_await t.Await(
        "slot closed", [] { return Part("content") == nullptr; }, closing);
}
