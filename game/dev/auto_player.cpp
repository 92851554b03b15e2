#include "game/dev/auto_player.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board/bubble.h"
#include "game/dev/guide_tour.h"
#include "game/dev/sdk_popup_closer.h"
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
    return PickBubble(AutoPolicy::Biggest, groupSize);
}

Bubble* AutoPlayer::PickBubble(AutoPolicy policy, int* groupSize) {
    UIGame* game = UIGame::Instance();
    if (groupSize) *groupSize = 0;
    if (!game) return nullptr;
    Bubble* best = nullptr;
    size_t bestSize = 0;
    std::vector<Bubble*> group;
    for (Bubble* b : game->bubbles) {
        if (b->isHit) continue;
        group.clear();
        b->ForeachColliders(b->transform(), group);
        if (group.size() < 2) continue;
        bool better =
            !best || (policy == AutoPolicy::Biggest ? group.size() > bestSize : group.size() < bestSize);
        if (better) {
            bestSize = group.size();
            best = b;
        }
    }
    if (groupSize) *groupSize = int(bestSize);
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

namespace {

// Taps queued during a frame, pushed by an Events-stage hook of the current engine.
struct TapQueue {
    std::vector<engine::Vec2> taps;
    std::weak_ptr<int> hook;  // expires with the engine that holds the hook
};

TapQueue& Q() {
    static TapQueue q;
    return q;
}

}  // namespace

void AutoPlayer::QueueTap(engine::Vec2 screen) {
    TapQueue& q = Q();
    engine::Engine* e = engine::Engine::Get();
    if (!e) return;
    if (q.hook.expired()) {
        auto token = std::make_shared<int>(0);
        q.hook = token;
        q.taps.clear();
        e->AddHook(
            engine::Stage::Events,
            [token] {
                for (engine::Vec2 p : Q().taps) Tap(p);
                Q().taps.clear();
            },
            100);
    }
    q.taps.push_back(screen);
}

void AutoPlayer::QueueTapOn(engine::Component* widget) {
    if (!widget || !widget->rectTransform()) return;
    engine::Vec2 corners[4];
    widget->rectTransform()->GetWorldCorners(corners);
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // SDK screens draw with canvases and cameras of their own.
    if (auto* canvas = widget->gameObject()->GetComponentInParent<engine::ui::Canvas>())
        if (engine::ui::Canvas* root = canvas->rootCanvas()) {
            QueueTap(root->WorldToScreen(centre));
            return;
        }
    QueueTap(ScreenPointOf(centre));
}

// One log line per level end: what the bot earned against what the level asked for.
void AutoPlayer::WatchLevel() {
    UIGame* game = UIGame::Instance();
    bool won = UIWin::Instance() && UIWin::Instance()->gameObject()->activeInHierarchy();
    bool lost = UIRevival::Instance() && UIRevival::Instance()->gameObject()->activeInHierarchy();
    // The play screen stays alive from level to level: a level in play after a reported end is the
    // next one, whose goal counts from the score it starts with.
    if (game && (game->GetInstanceID() != watchedScreen_ || (reported_ && !won && !lost))) {
        watchedScreen_ = game->GetInstanceID();
        startScore_ = GameManager::I ? GameManager::I->gameData.score : 0;
        reported_ = false;
    }
    if (!game || reported_ || !(won || lost) || !GameManager::I) return;
    reported_ = true;
    const GameData& d = GameManager::I->gameData;
    int goal = game->level.score;
    engine::Log::Info("autoplay: level " + std::to_string(game->level.level) + (won ? " won" : " lost") +
                      ", earned " + std::to_string(d.scoreTemp - startScore_) + " of " +
                      std::to_string(goal - startScore_) + " needed, " + std::to_string(game->remaining) +
                      " left");
    if (levelsToPlay > 0 && ++levelsEnded_ >= levelsToPlay) engine::Engine::Get()->Quit();
}

void AutoPlayer::Update() {
    WatchLevel();
    double now = engine::Time::time();
    if (now < next_) return;
    next_ = now + interval * (jitter > 0 ? engine::Random::Range(1 - jitter, 1 + jitter) : 1.0f);
    // A reward box, a settlement or an advertisement over the game: no thanks, as a player would.
    if (CloseSdkPopups()) return;
    // A guide waits for its target: the bot follows it.
    if (WalkGuide()) return;
    if (UIWin* win = UIWin::Instance(); win && win->gameObject()->activeInHierarchy()) {
        if (win->nextBtn) win->nextBtn->Press();
        return;
    }
    if (PopupRestart* restart = PopupRestart::Instance();
        restart && restart->gameObject()->activeInHierarchy()) {
        if (restart->again) restart->again->Press();
        return;
    }
    UIGame* game = UIGame::Instance();
    if (!game || game->pop || !GameManager::I || !GameManager::I->canHit) return;
    int size = 0;
    if (Bubble* b = PickBubble(policy, &size)) QueueTap(ScreenPointOf(b->transform()->position()));
}
