/*
 * Turns the physics overlap result into bubbles through a map from collider to bubble, which the
 * bubbles keep up to date themselves.
 */
#include "game/board/physics_neighbours.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/board/bubble.h"

// Colliders that no bubble has registered are dropped.
void PhysicsBubbleNeighbours::Overlapping(engine::Vec2 centre, float radius, std::vector<Bubble*>& out) {
    engine::Physics2D::OverlapCircle(centre, radius, hits_);
    for (engine::Collider2D* c : hits_)
        if (auto it = bubbles_.find(c); it != bubbles_.end()) out.push_back(it->second);
}

void PhysicsBubbleNeighbours::Register(const engine::Collider2D* collider, Bubble* bubble) {
    if (collider) bubbles_[collider] = bubble;
}

// The entry goes only if it still belongs to this bubble, so a late call cannot remove another's
// registration.
void PhysicsBubbleNeighbours::Unregister(const engine::Collider2D* collider, const Bubble* bubble) {
    if (auto it = bubbles_.find(collider); it != bubbles_.end() && it->second == bubble) bubbles_.erase(it);
}

PhysicsBubbleNeighbours& PhysicsBubbleNeighbours::Shared() {
    static PhysicsBubbleNeighbours shared;
    return shared;
}
