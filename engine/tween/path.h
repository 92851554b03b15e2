// A path through 2D points, walked at constant speed: straight segments or a Catmull-Rom curve.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// How a path joins its points.
enum class PathType { Linear, CatmullRom };

/// The points, the curve between them and a length table so t maps to distance travelled.
class Path2D {
public:
    Path2D() = default;
    /// resolution: samples per segment for the length table (curves only; lines are exact).
    Path2D(std::vector<Vec2> points, PathType type, int resolution = 10);

    /// The point a fraction t in [0, 1] of the way along the path, by length.
    Vec2 PointAt(float t) const;
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<Vec2>& points() const { return points_; }
    /// The curve of one segment at its own parameter u in [0, 1] (not by length).
    Vec2 SegmentPoint(int segment, float u) const;

private:
    std::vector<Vec2> points_;
    PathType type_ = PathType::Linear;
    int samplesPerSegment_ = 1;
    std::vector<float> cumulative_;  // length from the start to each sample
};

}  // namespace engine
