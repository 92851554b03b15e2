/*
 * Maps a fraction of a path's length to a point on it. The constructor samples the segments in
 * order and stores the running length at each sample; PointAt searches that table for the wanted
 * distance and turns the hit back into a segment and a local parameter for SegmentPoint. Between
 * samples the speed is only approximately constant on curves.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {

Path2D::Path2D(std::vector<Vec2> points, PathType type, int resolution)
    : points_(std::move(points)),
      type_(type),
      samplesPerSegment_(type == PathType::Linear ? 1 : std::max(1, resolution)) {
    int segments = int(points_.size()) - 1;
    // With fewer than two points the table stays empty, length is 0 and PointAt falls back on the
    // end points.
    if (segments < 1) return;
    cumulative_.reserve(size_t(segments * samplesPerSegment_ + 1));
    cumulative_.push_back(0);
    Vec2 prev = points_[0];
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samplesPerSegment_; ++i) {
            Vec2 p = SegmentPoint(s, float(i) / float(samplesPerSegment_));
            cumulative_.push_back(cumulative_.back() + Vec2::Distance(prev, p));
            prev = p;
        }
    }
}

Vec2 Path2D::SegmentPoint(int s, float u) const {
    int n = int(points_.size());
    const Vec2& p1 = points_[size_t(s)];
    const Vec2& p2 = points_[size_t(std::min(s + 1, n - 1))];
    if (type_ == PathType::Linear) return Vec2::Lerp(p1, p2, u);
    // The ends get mirrored neighbours, so the curve leaves and arrives along its first and last
    // segments.
    Vec2 p0 = s > 0 ? points_[size_t(s - 1)] : p1 * 2 - p2;
    // For points 0 and 1 at the end, the mirrored neighbour is 2.
    Vec2 p3 = s + 2 < n ? points_[size_t(s + 2)] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vec2 Path2D::PointAt(float t) const {
    if (points_.empty()) return {};
    if (cumulative_.size() < 2 || length() <= 0) return t >= 1 ? points_.back() : points_.front();
    t = std::clamp(t, 0.0f, 1.0f);
    float d = t * length();
    // The sample interval holding distance d, then a proportional step inside it.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
    if (it == cumulative_.end()) --it;
    int i = int(it - cumulative_.begin());  // sample index, >= 1
    float a = cumulative_[size_t(i - 1)], b = cumulative_[size_t(i)];
    // An interval without length would divide by zero, so its end is taken.
    float f = b > a ? (d - a) / (b - a) : 1.0f;
    int segment = (i - 1) / samplesPerSegment_;
    // With 10 samples per segment, i = 14 and f = 0.5 give segment 1 and u = 0.35.
    float u = (float((i - 1) % samplesPerSegment_) + f) / float(samplesPerSegment_);
    return SegmentPoint(segment, u);
}

}  // namespace engine
