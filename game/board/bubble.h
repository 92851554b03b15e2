// One bubble of the board: its colour id, its pop state and the collider that swells after it fell.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/scoring/bubble_effect.h"

struct BubbleSkin;
namespace engine {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace engine

/// How a bubble left the board.
enum class BubbleRemoval : int { Tap = 0, Bomb = 1, Same = 3, AllClear = 4 };

/// A bubble; the image, rigid body and collider live on the same object.
class Bubble : public engine::Component {
public:
    const char* TypeName() const override { return "Bubble"; }

    int id = 0;                                  // colour id: index into the skin
    float checkrotateDistance = 0.4f;            // neighbour search radius, world units
    engine::Ref<engine::GameObject> explosion;   // the colour's explosion template
    bool isHit = false;                          // popped
    bool fly = false;                            // shows its group's points when it vanishes
    std::optional<BubbleEffect> effect;          // what to play when it vanishes
    float time = 0;                              // game time from which the collider grows
    engine::Vec2 radius{63, 63.1f};              // x: current collider radius, y: final radius
    float delta = 0.0001f;                       // growth per frame
    float delay = 1;                             // seconds after start before the growth begins
    int type = 0;                                // BubbleRemoval as int
    engine::Rigidbody2D* body = nullptr;         // found at start
    engine::CircleCollider2D* circle = nullptr;  // found at start

    /// Sets the colour id, the picture and the explosion from the skin.
    void Init(const BubbleSkin& skin, int colour);
    /// The same with the bubble's own id.
    void Init(const BubbleSkin& skin) { Init(skin, id); }

    /// The group search from t: every bubble of this one's colour touching the circle of
    /// checkrotateDistance around t, and on through each one found (physics overlap query).
    void ForeachColliders(engine::Transform* t, std::vector<Bubble*>& list);

    /// One frame of collider growth: from `time` on, radius.x grows by delta up to radius.y.
    void GrowCollider(double now);

protected:
    void Start() override;
    void Update() override;
};
