#include "game/board/physics_neighbours.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/board/bubble.h"

void PhysicsBubbleNeighbours::Overlapping(engine::Vec2 centre, float radius, std::vector<Bubble*>& out) {
    engine::Physics2D::OverlapCircle(centre, radius, hits_);
    for (engine::Collider2D* c : hits_)
        if (Bubble* b = c->gameObject()->GetComponent<Bubble>()) out.push_back(b);
}

PhysicsBubbleNeighbours& PhysicsBubbleNeighbours::Shared() {
    static PhysicsBubbleNeighbours shared;
    return shared;
}
