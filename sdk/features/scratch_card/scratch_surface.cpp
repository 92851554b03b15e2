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

// Clears the alpha of n pixels from p. Alpha is the top byte of a little-endian pixel word; four
// pixels at a time, the last four overlapping the ones before (clearing twice changes nothing).
void ClearAlpha(uint8_t* p, int n) {
    if (n >= 4) {
        const Pixels4 keep = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            Pixels4 a, b;
            std::memcpy(&a, p + i * 4, 16);
            std::memcpy(&b, p + i * 4 + 16, 16);
            a &= keep;
            b &= keep;
            std::memcpy(p + i * 4, &a, 16);
            std::memcpy(p + i * 4 + 16, &b, 16);
        }
        for (; i < n; i += 4) {
            const int at = std::min(i, n - 4);
            Pixels4 v;
            std::memcpy(&v, p + at * 4, 16);
            v &= keep;
            std::memcpy(p + at * 4, &v, 16);
        }
        return;
    }
    for (int i = 0; i < n; ++i) p[i * 4 + 3] = 0;
}

// Set bits of a word, inline (the portable build has no population-count instruction, and the
// library's routine is a call).
int Bits(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
}

// Counts and clears the set bits of columns c0..c1 (inclusive) in one row of the opaque mask.
int TakeBits(uint64_t* row, int c0, int c1) {
    const int a = c0 >> 6, b = c1 >> 6;
    const uint64_t first = ~uint64_t(0) << (c0 & 63), last = ~uint64_t(0) >> (63 - (c1 & 63));
    if (a == b) {
        const uint64_t m = row[a] & first & last;
        row[a] &= ~m;
        return Bits(m);
    }
    int count = Bits(row[a] & first);
    row[a] &= ~first;
    for (int k = a + 1; k < b; ++k) {
        count += Bits(row[k]);
        row[k] = 0;
    }
    count += Bits(row[b] & last);
    row[b] &= ~last;
    return count;
}

// Floor and ceiling to int without a library call (SSE2 has no rounding instruction).
int FloorInt(float v) {
    const int i = int(v);
    return i - (float(i) > v);
}
int CeilInt(float v) {
    const int i = int(v);
    return i + (float(i) < v);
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
    wordsPerRow_ = (width_ + 63) / 64;
    opaqueBits_.assign(size_t(wordsPerRow_) * height_, 0);
    const uint8_t* p = texture_->pixels();
    for (int y = 0; y < height_; ++y) {
        uint64_t* row = opaqueBits_.data() + size_t(y) * wordsPerRow_;
        const uint8_t* alpha = p + size_t(y) * width_ * 4 + 3;
        for (int x = 0; x < width_; ++x) row[x >> 6] |= uint64_t(alpha[x * 4] != 0) << (x & 63);
    }
    for (uint64_t w : opaqueBits_) opaque_ += Bits(w);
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
    static thread_local std::vector<std::pair<int, int>> table;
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
    jMin = std::max(jMin, -hh);
    jMax = std::min(jMax, height_ - 1 - hh);
    if (jMax < jMin) return 0;
    // First every dab's columns on every row it reaches (clipped to its square and the texture;
    // first > second when none): rows do not depend on each other, so their square roots overlap.
    const int rows = jMax - jMin + 1;
    table.assign(size_t(rows) * dabs.size(), {1, 0});
    for (size_t k = 0; k < dabs.size(); ++k) {
        const Dab& d = dabs[k];
        const int from = std::max(jMin, d.cy - radius), to = std::min(jMax, d.cy + radius - 1);
        const int lo = std::max(d.cx - radius, -hw), hi = std::min(d.cx + radius - 1, width_ - 1 - hw);
        for (int j = from; j <= to; ++j) {
            const float dy = float(j) - d.y;
            const float rest = std::max(r2 - dy * dy, 0.0f);
            const float half = __builtin_sqrtf(rest);  // never negative: no error path
            const int i0 = std::max(lo, CeilInt(d.x - half)), i1 = std::min(hi, FloorInt(d.x + half));
            table[size_t(j - jMin) * dabs.size() + k] =
                r2 - dy * dy < 0 ? std::pair<int, int>{1, 0} : std::pair<int, int>{i0, i1};
        }
    }
    uint8_t* pixels = texture_->pixels();
    int count = 0;
    int top = height_, bottom = -1, left = width_, right = -1;
    for (int j = jMin; j <= jMax; ++j) {
        const int row = height_ - 1 - (j + hh);  // texture rows run top-down
        spans.clear();
        const std::pair<int, int>* entry = table.data() + size_t(j - jMin) * dabs.size();
        for (size_t k = 0; k < dabs.size(); ++k)
            if (entry[k].second >= entry[k].first) spans.push_back(entry[k]);
        if (spans.empty()) continue;
        // A stroke's dabs come nearly in order along a row: an insertion sort is all it takes.
        for (size_t k = 1; k < spans.size(); ++k)
            for (size_t m = k; m > 0 && spans[m] < spans[m - 1]; --m) std::swap(spans[m], spans[m - 1]);
        int runStart = spans[0].first, runEnd = spans[0].second;
        uint64_t* bits = opaqueBits_.data() + size_t(row) * wordsPerRow_;
        bool touched = false;
        auto clear = [&](int i0, int i1) {
            const int c0 = i0 + hw, c1 = i1 + hw;
            const int opaque = TakeBits(bits, c0, c1);
            if (opaque == 0) return;  // nothing left to clear on this run
            count += opaque;
            touched = true;
            ClearAlpha(pixels + (size_t(row) * width_ + c0) * 4, c1 - c0 + 1);
            left = std::min(left, c0);
            right = std::max(right, c1);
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
        if (touched) {
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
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
