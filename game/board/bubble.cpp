/*
 * Carries one bubble from waking to its last effects. While enabled, its collider is filed with
 * the shared neighbour query, which ForeachColliders uses to find the group around it. Taps go out
 * through onTap, and the pointer's current bubble is kept in GameManager. Destruction ends in
 * Vanish, which asks the owner through onVanish before it plays anything.
 */
#include "game/board/bubble.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/events/state_event.h"
#include "foundation/pool/simple_pool.h"
#include "game/board/bubble_skin.h"
#include "game/board/physics_neighbours.h"
#include "game/feedback/game_audio_manager.h"
#include "game/feedback/game_switches.h"
#include "game/feedback/vibrate_tool.h"
#include "game/records/game_manager.h"

// A colour outside the skin leaves explosion null, and Vanish then returns at once.
void Bubble::Init(const BubbleSkin& skin, int colour) {
    id = colour;
    if (image) image->SetSprite(skin.Sprite(colour));
    explosion = skin.Explosion(colour);
}

void Bubble::ReadColourFrom(const BubbleSkin& skin) {
    int index = skin.IndexOf(image ? image->sprite().get() : nullptr);
    if (index < 0) return;
    id = index;
    explosion = skin.Explosion(index);
}

// The list is not cleared: bubbles already in it are neither added again nor searched around.
void Bubble::ForeachColliders(engine::Transform* t, std::vector<Bubble*>& list) {
    if (!t) return;
    SearchGroup(*this, t->position(), PhysicsBubbleNeighbours::Shared(), list);
}

// Growth is counted in frames, not seconds. With the defaults, going from 63 to 63.1 in steps of
// 0.0001 takes about a thousand frames.
void Bubble::GrowCollider(double now) {
    if (!circle || now < time || radius.x >= radius.y) return;
    radius.x += delta;
    circle->SetRadius(radius.x);
}

void Bubble::Awake() {
    if (!image) image = gameObject()->GetComponent<engine::ui::Image>();
    auto* button = gameObject()->GetComponent<engine::ui::Button>();
    if (!button) button = gameObject()->AddComponent<engine::ui::Button>();
    engine::Ref<Bubble> self(this);
    // onTap is looked up at the click, so the owner can set it after the bubble has woken.
    button->onClick.AddListener([self] {
        if (Bubble* b = self.get(); b && b->onTap) b->onTap(*b);
    });
}

// Without a collider, Register ignores the call and Start files it later.
void Bubble::OnEnable() {
    if (!circle) circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    PhysicsBubbleNeighbours::Shared().Register(circle, this);
}

void Bubble::OnDisable() {
    PhysicsBubbleNeighbours::Shared().Unregister(circle, this);
}

void Bubble::Start() {
    body = gameObject()->GetComponent<engine::Rigidbody2D>();
    circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    PhysicsBubbleNeighbours::Shared().Register(circle, this);  // a collider added after the bubble
    time = float(engine::Time::time()) + delay;
}

void Bubble::Update() {
    GrowCollider(engine::Time::time());
}

void Bubble::OnPointerEnter(engine::ui::PointerEventData&) {
    if (GameManager::I) GameManager::I->bubble = this;
}

// Clears the entry only if it is still this bubble, since the pointer may already have entered
// another one.
void Bubble::OnPointerExit(engine::ui::PointerEventData&) {
    if (GameManager::I && GameManager::I->bubble == this) GameManager::I->bubble = nullptr;
}

// GameManager must let go of this bubble before it is gone.
void Bubble::OnDestroy() {
    if (GameManager::I && GameManager::I->bubble == this) GameManager::I->bubble = nullptr;
    Vanish();
}

// The explosion template is tested first, so a bubble without one disappears without its owner
// being asked.
void Bubble::Vanish() {
    if (!explosion) return;
    // A play screen that is going away takes its bubbles with it silently.
    if (!onVanish || !onVanish(*this)) return;
    if (effect) GameAudioManager::Play(effect->clip);
    bool byItem = type == int(BubbleRemoval::Bomb) || type == int(BubbleRemoval::Same) ||
                  type == int(BubbleRemoval::AllClear);
    // Removal by an item shows the explosion even with no effect set; a tapped bubble without an
    // effect shows none.
    if (effect || byItem) {
        engine::Vec2 at = transform()->position();
        engine::Ref<engine::GameObject> burst;
        if (GameManager::I && GameManager::I->bubbleBomb)
            burst = foundation::SimplePool::Spawn(GameManager::I->bubbleBomb, at);
        engine::Ref<engine::GameObject> blast = foundation::SimplePool::Spawn(explosion.get(), at);
        // The timer outlives the bubble, so it captures only the two spawned objects, and as Refs
        // in case they are destroyed before the second is up.
        foundation::StateEvent::AddEvent(kEffectLife, [burst, blast] {
            if (burst) foundation::SimplePool::Despawn(burst.get());
            if (blast) foundation::SimplePool::Despawn(blast.get());
        });
    }
    // Tap is also the default type, so isHit tells a popped bubble from one that was merely
    // destroyed.
    if (ShakeOn() && type == int(BubbleRemoval::Tap) && isHit) VibrateTool::Vibrate(VibrateTool::kTapPop);
}

// Each field's present value is its fallback. The picture is found in Awake, and the explosion
// comes from Init or ReadColourFrom.
void RegisterBubbleComponents() {
    engine::RegisterComponent<Bubble>(
        "Bubble", [](Bubble& b, const nlohmann::json& j, engine::PrefabContext&) {
            using namespace engine::json_read;
            b.id = Int(j, "id", b.id);
            b.checkrotateDistance = Float(j, "checkrotateDistance", b.checkrotateDistance);
            b.radius = Vec(j, "radius", b.radius);
            b.delta = Float(j, "delta", b.delta);
            b.delay = Float(j, "delay", b.delay);
            b.type = Int(j, "type", b.type);
        });
}
