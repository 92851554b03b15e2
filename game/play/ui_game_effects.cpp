/*
 * Turns a particle burst into coins that fly to a counter label, and plays the character's named
 * states. PlayCoinFlight spawns the burst under the screen, schedules its removal and starts a
 * coroutine; half a second later LaunchCoins swaps the live particles for coin objects under
 * GameManager's UIRoot. From then on each coin runs on its own tween, which removes it on arrival.
 * No coin count changes here: the flight is only for show.
 */
#include "game/play/ui_game_effects.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/effects/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"

namespace {

// Must outlast kCoinsAfter, because the particles are read from this object at 0.5 s; the coins
// hang under UIRoot, so its end does not cut them short.
constexpr float kFlightLife = 5;     // seconds the flight object lives
constexpr float kCoinsAfter = 0.5f;  // seconds before the burst's particles turn into coins

// The action is taken by value so that the coroutine frame owns it across the wait.
engine::Task AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

void PutOnLayer(engine::GameObject* go, const char* layer) {
    std::vector<engine::Renderer*> renderers;
    go->GetComponentsInChildren<engine::Renderer>(renderers);
    for (engine::Renderer* r : renderers) r->SetSortingLayerName(layer);
}

// Each live particle of the burst becomes a coin that flies to the counter and vanishes there.
void LaunchCoins(engine::ParticleSystem* burst, const char* coinPath, engine::Vec2 target) {
    GameManager* gm = GameManager::I;
    if (!burst || !gm || !gm->UIRoot) return;
    auto* canvas = gm->UIRoot->gameObject()->GetComponent<engine::ui::Canvas>();
    engine::RectTransform* rootRect = gm->canvasRect;
    for (const engine::Particle& p : burst->GetParticles()) {
        engine::GameObject* coin = engine::Prefab::Instantiate(coinPath, gm->UIRoot);
        if (!coin) return;
        engine::Vec2 world = burst->WorldPosition(p);
        coin->transform()->SetPosition(world);
        coin->SetActive(true);
        if (auto* rt = coin->rectTransform(); rt && canvas && rootRect)
            rt->anchoredPosition =
                GameManager::WorldToUIPoint(canvas, canvas->eventCamera(), rootRect, world);
        coin->transform()->SetLocalScale(1.0f);
        engine::Ref<engine::GameObject> ref(coin);
        // Delay plus travel is at most 0.5 + 1.5 = 2 s, so the last coin lands about 2.5 s after
        // the flight began.
        engine::DOMove(coin->transform(), target, engine::Random::Range(0.8f, 1.5f))
            .SetDelay(engine::Random::Range(0.0f, 0.5f))
            .OnComplete([ref] {
                if (ref) engine::DestroyImmediate(ref.get());
            });
    }
    // The coins now stand in for the particles; without this both would show.
    burst->Clear();
}

}  // namespace

void UIGame::PlayRoleState(const std::string& state) {
    if (animator && animator->HasState(state)) animator->Play(state);
}

void UIGame::PlayCoinEffect() {
    PlayCoinFlight("Prefabs/Particle/ParticleCoinFly", "Prefabs/UI/Fx/UICoinAnima", mSilverCoinNum);
}

void UIGame::PlayGoldCoinEffect() {
    PlayCoinFlight("Prefabs/Particle/ParticleGoldCoinFly", "Prefabs/UI/Fx/UIGoldCoinAnima", mGoldCoinNum);
}

void UIGame::PlayCoinFlight(const char* particlePath, const char* coinPath, engine::ui::Text* target) {
    engine::GameObject* flight = engine::Prefab::Instantiate(particlePath, transform());
    if (!flight) return;
    flight->transform()->SetLocalPosition({0, 0});
    PutOnLayer(flight, "UI");
    engine::Destroy(flight, kFlightLife);
    engine::Transform* burstT = flight->transform()->Find("Burst");
    if (!burstT || !target) return;
    // The wait may outlive the burst and the label, so the burst is held by Ref and the label's
    // position is read now.
    engine::Ref<engine::ParticleSystem> burst(burstT->gameObject()->GetComponent<engine::ParticleSystem>());
    engine::Vec2 to = target->transform()->position();
    std::string coin = coinPath;
    StartCoroutine(
        AfterSeconds(kCoinsAfter, [burst, coin, to] { LaunchCoins(burst.get(), coin.c_str(), to); }));
}
