#include "game/board/bubble.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/board/bubble_skin.h"
#include "game/board/physics_neighbours.h"

void Bubble::ForeachColliders(engine::Transform* t, std::vector<Bubble*>& list) {
    if (!t) return;
    SearchGroup(*this, t->position(), PhysicsBubbleNeighbours::Shared(), list);
}

void Bubble::GrowCollider(double now) {
    if (!circle || now < time || radius.x >= radius.y) return;
    radius.x += delta;
    circle->SetRadius(radius.x);
}

void Bubble::Start() {
    body = gameObject()->GetComponent<engine::Rigidbody2D>();
    circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    time = float(engine::Time::time()) + delay;
}

void Bubble::Update() {
    GrowCollider(engine::Time::time());
}
