// One bubble of the board: its colour id, its pop state, the collider that swells after it fell,
// and what it plays when it vanishes.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "game/scoring/bubble_effect.h"

struct BubbleSkin;
namespace engine {
class Rigidbody2D;
class CircleCollider2D;
namespace ui {
class Image;
class Button;
}  // namespace ui
}  // namespace engine

/// How a bubble left the board (its `type`).
enum class BubbleRemoval : int { Tap = 0, Bomb = 1, Same = 3, AllClear = 4 };

/// A bubble; the image, rigid body and collider live on the same object.
class Bubble : public engine::Component,
               public engine::ui::IPointerEnterHandler,
               public engine::ui::IPointerExitHandler {
public:
    const char* TypeName() const override { return "Bubble"; }

    int id = 0;                                  // colour id: index into the skin
    engine::ui::Image* image = nullptr;          // the bubble's picture
    float checkrotateDistance = 0.4f;            // neighbour search radius, world units
    engine::Rigidbody2D* body = nullptr;         // found at start
    engine::Ref<engine::GameObject> explosion;   // the colour's explosion template
    bool isHit = false;                          // popped
    bool fly = false;                            // shows its group's points when it vanishes
    std::optional<BubbleEffect> effect;          // what to play when it vanishes
    engine::CircleCollider2D* circle = nullptr;  // found at start
    float time = 0;                              // game time from which the collider grows
    engine::Vec2 radius{63, 63.1f};              // x: current collider radius, y: final radius
    float delta = 0.0001f;                       // growth per frame
    float delay = 1;                             // seconds after start before the growth begins
    int type = 0;                                // BubbleRemoval as int

    /// Set by the board's owner: a tap on this bubble.
    std::function<void(Bubble&)> onTap;
    /// Set by the board's owner: its part of this bubble vanishing (the group's points); false
    /// when the owner is going away, and the bubble then goes silently, as it does without one.
    std::function<bool(Bubble&)> onVanish;

    /// Sets the colour id, the picture and the explosion from the skin.
    void Init(const BubbleSkin& skin, int colour);
    /// The same with the bubble's own id.
    void Init(const BubbleSkin& skin) { Init(skin, id); }
    /// Takes the colour of a designed layout: the id of the skin's first sprite that is this
    /// bubble's picture; a picture the skin does not have keeps the designed id and explosion.
    void ReadColourFrom(const BubbleSkin& skin);

    /// The group search from t: every bubble of this one's colour touching the circle of
    /// checkrotateDistance around t, and on through each one found (physics overlap query).
    void ForeachColliders(engine::Transform* t, std::vector<Bubble*>& list);

    /// One frame of collider growth: from `time` on, radius.x grows by delta up to radius.y.
    void GrowCollider(double now);

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    /// Seconds a pooled burst and explosion stay before going back to the pool.
    static constexpr float kEffectLife = 1;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Vanish();
};

/// Registers Bubble with the prefab loader.
void RegisterBubbleComponents();
