// The group search: every bubble of one colour touching a start bubble, directly or through others.
#pragma once
#include <vector>

#include "engine/core/math.h"

class Bubble;

/// Answers which bubbles a neighbour search sees around a point (the physics overlap query on
/// the board; any spatial index serves).
class BubbleNeighbours {
public:
    virtual ~BubbleNeighbours() = default;
    /// Appends every bubble whose collider overlaps the circle to out (out is not cleared).
    virtual void Overlapping(engine::Vec2 centre, float radius, std::vector<Bubble*>& out) = 0;
};

/// Depth first from `around`: each overlapping bubble of origin's colour that is not yet in list
/// is added, then searched around in turn. Radius and colour are always origin's. A search
/// started with an empty list also finds origin itself. Steady calls do not allocate.
void SearchGroup(const Bubble& origin, engine::Vec2 around, BubbleNeighbours& neighbours,
                 std::vector<Bubble*>& list);
