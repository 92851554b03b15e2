// Rect placement for the canvas walks: a transform's cached rect and world matrix (transforms
// recompute them only after they or an object above them changed).
#pragma once
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace engine::ui {

/// A transform's rect (local, around its pivot) and world matrix.
struct Placement {
    Rect rect;
    Affine2 localToWorld;
};

/// The placement of t (the parent's placement is implied by the caches and not read).
Placement PlaceChild(const Transform& t, const Placement& parent);
/// The placement of t, for callers without a parent placement at hand.
Placement PlaceFromRoot(const Transform& t);

}  // namespace engine::ui
