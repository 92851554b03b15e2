// The board's neighbour query: the physics world's circle overlap, mapped to bubbles.
#pragma once
#include <vector>

#include "game/board/group_search.h"

namespace engine {
class Collider2D;
}

/// Overlap queries on the physics world; keeps its result list between calls.
class PhysicsBubbleNeighbours : public BubbleNeighbours {
public:
    void Overlapping(engine::Vec2 centre, float radius, std::vector<Bubble*>& out) override;
    /// The shared instance the bubbles use.
    static PhysicsBubbleNeighbours& Shared();

private:
    std::vector<engine::Collider2D*> hits_;
};
