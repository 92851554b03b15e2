/*
 * Plays the game by itself, one action per interval. Update first deals with an open win or
 * restart panel; otherwise it finds the bubble with the largest group, turns its position into a
 * screen point and sends a tap there. Panel buttons are pressed directly, while the board is
 * reached through the input queue, as a real touch would be.
 */
#include "game/play/auto_player.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board/bubble.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

AutoPlayer* AutoPlayer::Launch() {
    engine::GameObject* go = engine::GameObject::Find("AutoPlayer");
    if (go) return go->GetComponent<AutoPlayer>();
    go = engine::GameObject::Create("AutoPlayer");
    go->DontDestroyOnLoad();
    return go->AddComponent<AutoPlayer>();
}

Bubble* AutoPlayer::BestBubble(int* groupSize) {
    UIGame* game = UIGame::Instance();
    if (!game) return nullptr;
    Bubble* best = nullptr;
    // Starting at 1 with a strict comparison leaves out single bubbles, and among equal groups the
    // first in list order wins: sizes 1, 3, 3 give the second bubble.
    size_t bestSize = 1;
    std::vector<Bubble*> group;
    for (Bubble* b : game->bubbles) {
        if (b->isHit) continue;
        group.clear();
        b->ForeachColliders(b->transform(), group);
        if (group.size() > bestSize) {
            bestSize = group.size();
            best = b;
        }
    }
    if (groupSize) *groupSize = best ? int(bestSize) : 0;
    return best;
}

engine::Vec2 AutoPlayer::ScreenPointOf(engine::Vec2 world) {
    if (GameManager::I && GameManager::I->UIRoot)
        if (auto* canvas = GameManager::I->UIRoot->gameObject()->GetComponent<engine::ui::Canvas>())
            return canvas->WorldToScreen(world);
    return world;
}

void AutoPlayer::Tap(engine::Vec2 screen) {
    engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
    engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
}

void AutoPlayer::Update() {
    double now = engine::Time::time();
    if (now < next_) return;
    // Set before anything is tried, so a turn with nothing to do also costs a full interval.
    next_ = now + interval;
    if (UIWin* win = UIWin::Instance(); win && win->gameObject()->activeInHierarchy()) {
        if (win->nextBtn) win->nextBtn->Press();
        return;
    }
    if (PopupRestart* restart = PopupRestart::Instance(); restart && restart->gameObject()->activeInHierarchy()) {
        if (restart->again) restart->again->Press();
        return;
    }
    UIGame* game = UIGame::Instance();
    // canHit is off while the welcome popup is up, so the bot does not tap the board behind it.
    if (!game || game->pop || !GameManager::I || !GameManager::I->canHit) return;
    int size = 0;
    if (Bubble* b = BestBubble(&size)) Tap(ScreenPointOf(b->transform()->position()));
}
