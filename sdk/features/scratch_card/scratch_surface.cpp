#include "sdk/features/scratch_card/scratch_surface.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sdk {

namespace {

// Four pixels as one vector (GCC and Clang vector extensions: SSE2 on desktop, NEON on phones).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Lanes4 = int32_t __attribute__((vector_size(16)));

// Clears the alpha of n pixels from p and returns how many were not clear yet. Alpha is the top
// byte of a little-endian pixel word; branch-free, four pixels at a time.
int ClearAlpha(uint8_t* p, int n) {
    Lanes4 opaque = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4, p += 16) {
        Pixels4 v;
        std::memcpy(&v, p, 16);
        opaque -= (Lanes4)((v >> 24) != 0);  // lanes of -1 where alpha was set
        v &= 0x00FFFFFFu;
        std::memcpy(p, &v, 16);
    }
    int count = opaque[0] + opaque[1] + opaque[2] + opaque[3];
    for (; i < n; ++i, p += 4) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        count += (w >> 24) != 0;
        w &= 0x00FFFFFFu;
        std::memcpy(p, &w, 4);
    }
    return count;
}

}  // namespace

static_assert(std::endian::native == std::endian::little, "alpha is read as the top byte of a pixel word");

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
    return EraseStroke({engine::Vec2{x, y}}, radius);
}

int ScratchSurface::EraseStroke(const std::vector<engine::Vec2>& points, int radius) {
    if (!texture_) return 0;
    const int hw = width_ / 2, hh = height_ / 2;
    const float r2 = float(radius) * float(radius);
    // The dabs inside the cover and the rows they reach (cover rows, y up).
    struct Dab {
        float x, y;
        int cx, cy;
    };
    // Work lists kept between calls: a drag event allocates nothing.
    static thread_local std::vector<Dab> dabs;
    static thread_local std::vector<std::pair<int, int>> spans;
    dabs.clear();
    int jMin = INT_MAX, jMax = INT_MIN;
    for (const engine::Vec2& p : points) {
        if (!Inside(p.x, p.y)) continue;
        const Dab d{p.x, p.y, int(p.x), int(p.y)};  // truncated toward zero
        dabs.push_back(d);
        jMin = std::min(jMin, d.cy - radius);
        jMax = std::max(jMax, d.cy + radius - 1);
    }
    if (dabs.empty()) return 0;
    uint8_t* pixels = texture_->pixels();
    int count = 0;
    int top = height_, bottom = -1, left = width_, right = -1;
    for (int j = std::max(jMin, -hh); j <= std::min(jMax, height_ - 1 - hh); ++j) {
        const int row = height_ - 1 - (j + hh);  // texture rows run top-down
        // Each dab's columns on this row, clipped to its square and the texture.
        spans.clear();
        for (const Dab& d : dabs) {
            if (j < d.cy - radius || j >= d.cy + radius) continue;
            const float dy = float(j) - d.y;
            const float rest = r2 - dy * dy;
            if (rest < 0) continue;
            const float half = std::sqrt(rest);
            const int i0 = std::max({d.cx - radius, int(std::ceil(d.x - half)), -hw});
            const int i1 = std::min({d.cx + radius - 1, int(std::floor(d.x + half)), width_ - 1 - hw});
            if (i1 >= i0) spans.emplace_back(i0, i1);
        }
        if (spans.empty()) continue;
        if (spans.size() > 1) std::sort(spans.begin(), spans.end());
        int runStart = spans[0].first, runEnd = spans[0].second;
        auto clear = [&](int i0, int i1) {
            count += ClearAlpha(pixels + (size_t(row) * width_ + (i0 + hw)) * 4, i1 - i0 + 1);
            left = std::min(left, i0 + hw);
            right = std::max(right, i1 + hw);
        };
        for (size_t k = 1; k < spans.size(); ++k) {
            if (spans[k].first <= runEnd + 1) {
                runEnd = std::max(runEnd, spans[k].second);
            } else {
                clear(runStart, runEnd);
                runStart = spans[k].first;
                runEnd = spans[k].second;
            }
        }
        clear(runStart, runEnd);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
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
