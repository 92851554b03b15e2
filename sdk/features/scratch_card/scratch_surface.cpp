#include "sdk/features/scratch_card/scratch_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdk {

void ScratchSurface::Init(const engine::Texture& cover) {
    if (!texture_ || texture_->width() != cover.width() || texture_->height() != cover.height()) {
        texture_ = std::make_shared<engine::Texture>(cover.width(), cover.height());
        texture_->name = "scratch cover";
    }
    width_ = texture_->width();
    height_ = texture_->height();
    std::memcpy(texture_->pixels(), cover.pixels(), size_t(width_) * height_ * 4);
    texture_->Apply();
    opaque_ = 0;
    const uint8_t* p = texture_->pixels();
    for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i)
        if (p[i * 4 + 3] != 0) ++opaque_;
    cleared_ = 0;
}

bool ScratchSurface::Inside(float x, float y) const {
    const int hw = width_ / 2, hh = height_ / 2;
    return x > -hw && x < hw && y > -hh && y < hh;
}

int ScratchSurface::EraseAt(float x, float y, int radius) {
    if (!texture_ || !Inside(x, y)) return 0;
    const int hw = width_ / 2, hh = height_ / 2;
    const int cx = int(x), cy = int(y);  // truncated toward zero
    const float r2 = float(radius) * float(radius);
    uint8_t* pixels = texture_->pixels();
    int count = 0;
    int top = height_, bottom = -1, left = width_, right = -1;
    for (int j = cy - radius; j < cy + radius; ++j) {
        const int row = height_ - 1 - (j + hh);  // texture rows run top-down
        if (row < 0 || row >= height_) continue;
        const float dy = float(j) - y;
        const float rest = r2 - dy * dy;
        if (rest < 0) continue;
        // The columns of this row inside the circle, clipped to the dab's square and the texture.
        const float half = std::sqrt(rest);
        const int i0 = std::max({cx - radius, int(std::ceil(x - half)), -hw});
        const int i1 = std::min({cx + radius - 1, int(std::floor(x + half)), width_ - 1 - hw});
        if (i1 < i0) continue;
        uint8_t* p = pixels + (size_t(row) * width_ + (i0 + hw)) * 4 + 3;
        for (int i = i0; i <= i1; ++i, p += 4)
            if (*p != 0) {
                *p = 0;
                ++count;
            }
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, i0 + hw);
        right = std::max(right, i1 + hw);
    }
    if (bottom >= top) texture_->Apply(engine::RectInt{left, top, right - left + 1, bottom - top + 1});
    cleared_ += count;
    return count;
}

double ScratchSurface::Percent() const {
    if (opaque_ <= 0) return 100;  // nothing to scratch away
    return std::round(double(cleared_) / double(opaque_) * 100.0 * 100.0) / 100.0;
}

std::vector<engine::Vec2> ScratchSurface::Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end,
                                                  int segments) {
    std::vector<engine::Vec2> points;
    segments = std::max(segments, 1);
    points.reserve(size_t(segments) + 1);
    points.push_back(mid);
    for (int k = 1; k < segments; ++k) {
        const float t = float(k) / float(segments);
        const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        points.push_back({a * mid.x + b * start.x + c * end.x, a * mid.y + b * start.y + c * end.y});
    }
    points.push_back(end);
    return points;
}

}  // namespace sdk
