#include "game/dev/tour_helpers.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board/bubble.h"
#include "game/dev/auto_player.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_screens.h"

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

// A part of a shown view by its path, or null.
engine::GameObject* Part(const char* view, const char* path) {
    engine::GameObject* root = engine::GameObject::Find(view);
    engine::Transform* t = root && root->activeInHierarchy() ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Pointer events for the next frame: input is read in the frame's event stage, so they are
// pushed from a hook there.
std::vector<engine::PointerEvent>& PendingPointers() {
    static std::vector<engine::PointerEvent> pending;
    static std::weak_ptr<int> hook;
    if (hook.expired())
        if (engine::Engine* e = engine::Engine::Get()) {
            auto token = std::make_shared<int>(0);
            hook = token;
            pending.clear();
            e->AddHook(
                engine::Stage::Events,
                [token] {
                    for (const engine::PointerEvent& p : PendingPointers()) engine::Input::PushPointer(p);
                    PendingPointers().clear();
                },
                100);
        }
    return pending;
}

// A finger stroke in zigzag rows over a share (top to bottom, 0..1) of a widget, a few moves a frame.
engine::Task Scratch(engine::GameObject* cover, float from, float to) {
    if (!cover || !cover->rectTransform()) co_return;
    engine::Vec2 c[4];
    cover->rectTransform()->GetWorldCorners(c);
    auto* canvas = cover->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) co_return;
    const engine::Vec2 a = canvas->rootCanvas()->WorldToScreen(c[0]),
                       b = canvas->rootCanvas()->WorldToScreen(c[2]);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                y1 = std::max(a.y, b.y);
    const float rows = 7;
    bool right = true;
    bool down = false;
    int moves = 0;
    for (float y = y1 - (y1 - y0) * from; y >= y1 - (y1 - y0) * to; y -= (y1 - y0) / rows, right = !right)
        for (float t = 0; t <= 1.0f; t += 0.02f) {
            const engine::Vec2 p{right ? x0 + (x1 - x0) * t : x1 - (x1 - x0) * t, y};
            PendingPointers().push_back(
                {0, down ? engine::PointerPhase::Move : engine::PointerPhase::Down, p});
            down = true;
            if (++moves % 3 == 0) co_await engine::NextFrame{};
        }
    PendingPointers().push_back({0, engine::PointerPhase::Up, {x0, y0}});
    co_await engine::NextFrame{};
}

StepOptions Poking(std::function<void()> poke, int every, int limit) {
    StepOptions o;
    o.poke = std::move(poke);
    o.pokeEvery = every;
    o.limit = limit;
    return o;
}
