// The board's neighbour query: the physics world's circle overlap, mapped to bubbles.
#pragma once
#include <unordered_map>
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

    /// Bubbles file their collider here while they live, so a hit maps to its bubble without
    /// searching the object's components.
    void Register(const engine::Collider2D* collider, Bubble* bubble);
    void Unregister(const engine::Collider2D* collider, const Bubble* bubble);

private:
    std::vector<engine::Collider2D*> hits_;
    std::unordered_map<const engine::Collider2D*, Bubble*> bubbles_;
};
