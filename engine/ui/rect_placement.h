// Rect placement computed top-down: the canvas walk carries each parent's rect and world matrix
// so children need no walk back up the hierarchy (RectTransform::rect() recurses to the root).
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

/// The placement of t given its parent's placement (the parent rect matters for RectTransforms).
Placement PlaceChild(const Transform& t, const Placement& parent);
/// The placement of t from scratch (walks up once).
Placement PlaceFromRoot(const Transform& t);

}  // namespace engine::ui
