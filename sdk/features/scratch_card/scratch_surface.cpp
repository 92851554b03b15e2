#include "sdk/features/scratch_card/scratch_surface.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace sdk {

namespace {

// Four pixels as one vector (GCC and Clang vector extensions: SSE2 on desktop, NEON on phones).
using Pixels4 = uint32_t __attribute__((vector_size(16)));

// Clears the alpha of n pixels from p. Alpha is the top byte of a little-endian pixel word; four
// pixels at a time. The last four are read before anything is written and stored last, overlapping
// the ones before (clearing twice changes nothing): a read of bytes just written at another offset
// would wait for the store to land.
[[gnu::noinline]] void ClearAlpha(uint8_t* p, int n) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) p[i * 4 + 3] = 0;
        return;
    }
    const Pixels4 keep = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
    Pixels4 tail;
    std::memcpy(&tail, p + (n - 4) * 4, 16);
    tail &= keep;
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
    if (i + 4 <= n) {
        Pixels4 v;
        std::memcpy(&v, p + i * 4, 16);
        v &= keep;
        std::memcpy(p + i * 4, &v, 16);
    }
    std::memcpy(p + (n - 4) * 4, &tail, 16);
}

// Set bits of a word, inline (the portable build has no population-count instruction, and the
// library's routine is a call).
int Bits(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
}

// What a run took from one row of the opaque mask: how many pixels were still opaque, and the first and
// last of their columns (first > last when none).
struct Taken {
    int count = 0, first = 0, last = -1;
};

// Counts and clears the set bits of columns c0..c1 (inclusive) in one row of the opaque mask. The ends
// come from bit scans (bsf/bsr on x86-64, rbit/clz on ARM), so only the columns that change are redrawn.
Taken TakeBits(uint64_t* row, int c0, int c1) {
    const int a = c0 >> 6, b = c1 >> 6;
    uint64_t m = ~uint64_t(0) << (c0 & 63);
    const uint64_t last = ~uint64_t(0) >> (63 - (c1 & 63));
    Taken t;
    for (int k = a; k <= b; ++k) {
        if (k == b) m &= last;
        const uint64_t got = row[k] & m;
        const uint64_t mask = m;
        m = ~uint64_t(0);
        if (got == 0) continue;
        row[k] ^= got;
        if (t.count == 0) t.first = k * 64 + __builtin_ctzll(got);
        t.last = k * 64 + 63 - __builtin_clzll(got);
        // A word of fresh foil is the whole mask, a contiguous run counted by its ends.
        t.count += got == mask ? 64 - __builtin_clzll(mask) - __builtin_ctzll(mask) : Bits(got);
    }
    return t;
}

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// Four square roots in one instruction where the target has it.
Floats4 Sqrt4(Floats4 v) {
#if defined(__SSE2__)
    return _mm_sqrt_ps(v);
#elif defined(__aarch64__)
    return (Floats4)vsqrtq_f32((float32x4_t)v);
#else
    return Floats4{__builtin_sqrtf(v[0]), __builtin_sqrtf(v[1]), __builtin_sqrtf(v[2]),
                   __builtin_sqrtf(v[3])};
#endif
}

// Floor and ceiling to int (SSE2 has no rounding instruction): truncate, then step where it rounded
// the wrong way (a true comparison is -1).
Ints4 Floor4(Floats4 v) {
    const Ints4 i = __builtin_convertvector(v, Ints4);
    return i + (__builtin_convertvector(i, Floats4) > v);
}
Ints4 Ceil4(Floats4 v) {
    const Ints4 i = __builtin_convertvector(v, Ints4);
    return i - (__builtin_convertvector(i, Floats4) < v);
}

Floats4 Splat(float v) {
    return Floats4{v, v, v, v};
}
Ints4 Splat(int v) {
    return Ints4{v, v, v, v};
}

// Whether any lane is set (a set lane is -1).
bool Any4(Ints4 v) {
#if defined(__SSE2__)
    return _mm_movemask_ps((__m128)v) != 0;
#elif defined(__aarch64__)
    return vmaxvq_u32((uint32x4_t)v) != 0;
#else
    return (v[0] | v[1] | v[2] | v[3]) != 0;
#endif
}

// One bit per lane that is set, lane 0 lowest.
int Mask4(Ints4 v) {
#if defined(__SSE2__)
    return _mm_movemask_ps((__m128)v);
#elif defined(__aarch64__)
    return int(vaddvq_u32(vandq_u32((uint32x4_t)v, uint32x4_t{1, 2, 4, 8})));
#else
    return (v[0] & 1) | (v[1] & 2) | (v[2] & 4) | (v[3] & 8);
#endif
}

// Bit k set while pixel k of the n (at most 64) from p has an alpha that is not 0; four at a time.
uint64_t OpaqueWord(const uint8_t* p, int n) {
    uint64_t word = 0;
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        Ints4 v;
        std::memcpy(&v, p + k * 4, 16);
        word |= uint64_t(Mask4((v & Splat(int32_t(0xFF000000u))) != Splat(0))) << k;
    }
    for (; k < n; ++k) word |= uint64_t(p[k * 4 + 3] != 0) << k;
    return word;
}

// The columns a dab covers on four rows jf, clipped to lo..hi: the same float steps for every lane
// and every caller, so a stroke clears exactly what its dabs clear one by one. first > last where
// the row misses the disc.
void Spans4(Floats4 x, Floats4 y, Ints4 lo, Ints4 hi, Floats4 jf, float r2, Ints4& first, Ints4& last) {
    const Floats4 dy = jf - y;
    const Floats4 rest = Splat(r2) - dy * dy;
    const Ints4 miss = rest < Splat(0.0f);
    const Floats4 half = Sqrt4(miss ? Splat(0.0f) : rest);
    const Ints4 c0 = Ceil4(x - half), c1 = Floor4(x + half);
    first = c0 > lo ? c0 : lo;
    last = c1 < hi ? c1 : hi;
    last = miss ? first - 1 : last;
}

using LoneRun = ScratchSurface::Run;  // a run set aside when a later span stands apart from it

// Gathers each row's run (start > end while it has none) from the dabs, left to right, four rows at a
// time; rows are cover rows from jMin, columns cover-centred and clipped to the cover. A span that
// joins the run widens it; one apart from it sets the run aside in `lone` and starts its own.
[[gnu::always_inline]] inline void GatherRunsBody(const std::vector<engine::Vec2>& dabs, int radius, int jMin,
                                                  int jMax, int hw, int w, int* runStart, int* runEnd,
                                                  std::vector<LoneRun>& lone) {
    const float r2 = float(radius) * float(radius);
    const Ints4 one = Splat(1), lane = Ints4{0, 1, 2, 3};
    for (const engine::Vec2& d : dabs) {
        const int cx = int(d.x), cy = int(d.y);
        const int from = std::max(jMin, cy - radius), to = std::min(jMax, cy + radius - 1);
        const Ints4 lo = Splat(std::max(cx - radius, -hw)), hi = Splat(std::min(cx + radius - 1, w - 1 - hw));
        const Floats4 x = Splat(d.x), y = Splat(d.y);
        for (int j = from; j <= to; j += 4) {
            const Ints4 js = Splat(j) + lane;
            Ints4 first, last, rs, re;
            Spans4(x, y, lo, hi, __builtin_convertvector(js, Floats4), r2, first, last);
            std::memcpy(&rs, runStart + (j - jMin), 16);
            std::memcpy(&re, runEnd + (j - jMin), 16);
            const Ints4 span = (first <= last) & (js <= Splat(to));
            const Ints4 none = re < rs;
            const Ints4 apart = span & ~none & ((first > re + one) | (last + one < rs));
            if (Any4(apart)) [[unlikely]] {
                for (int l = 0; l < 4; ++l)
                    if (apart[l]) lone.push_back({j + l, rs[l], re[l]});
            }
            const Ints4 f = span ? first : rs, e = span ? last : re;
            const Ints4 fresh = none | apart;
            rs = fresh ? f : (f < rs ? f : rs);
            re = fresh ? e : (e > re ? e : re);
            std::memcpy(runStart + (j - jMin), &rs, 16);
            std::memcpy(runEnd + (j - jMin), &re, 16);
        }
    }
}

#if defined(__x86_64__) && !defined(__SSE4_1__)
// The same with SSE4.1's integer min, max and blends: the portable x86-64 build has to spell each of
// them as three logic operations, and a drag of ten dabs then takes about 15 % longer.
[[gnu::target("sse4.1")]] void GatherRunsSse41(const std::vector<engine::Vec2>& dabs, int radius, int jMin,
                                               int jMax, int hw, int w, int* runStart, int* runEnd,
                                               std::vector<LoneRun>& lone) {
    GatherRunsBody(dabs, radius, jMin, jMax, hw, w, runStart, runEnd, lone);
}
#endif

void GatherRuns(const std::vector<engine::Vec2>& dabs, int radius, int jMin, int jMax, int hw, int w,
                int* runStart, int* runEnd, std::vector<LoneRun>& lone) {
#if defined(__x86_64__) && !defined(__SSE4_1__)
    static const bool sse41 = __builtin_cpu_supports("sse4.1");
    if (sse41) return GatherRunsSse41(dabs, radius, jMin, jMax, hw, w, runStart, runEnd, lone);
#endif
    GatherRunsBody(dabs, radius, jMin, jMax, hw, w, runStart, runEnd, lone);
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
        for (int k = 0; k < wordsPerRow_; ++k)
            row[k] = OpaqueWord(p + (size_t(y) * width_ + k * 64) * 4, std::min(64, width_ - k * 64));
    }
    for (uint64_t w : opaqueBits_) opaque_ += Bits(w);
    cleared_ = 0;
}

bool ScratchSurface::Inside(float x, float y) const {
    const int hw = width_ / 2, hh = height_ / 2;
    return x > -hw && x < hw && y > -hh && y < hh;
}

int ScratchSurface::EraseAt(float x, float y, int radius) {
    const engine::Vec2 point{x, y};
    return EraseStroke({&point, 1}, radius);
}

int ScratchSurface::EraseStroke(std::span<const engine::Vec2> points, int radius) {
    if (!texture_) return 0;
    const int w = width_, h = height_, hw = w / 2, hh = h / 2;
    // The dabs inside the cover, left to right (neighbours' spans then join on every row), each once:
    // the pointer is often also the curve's last point, and a dab twice clears nothing more.
    dabs_.clear();
    for (const engine::Vec2& p : points)
        if (Inside(p.x, p.y)) dabs_.push_back(p);
    if (dabs_.empty()) return 0;
    if (dabs_.size() > 1) {
        std::sort(dabs_.begin(), dabs_.end(),
                  [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        dabs_.erase(std::unique(dabs_.begin(), dabs_.end()), dabs_.end());
    }
    // Rows the dabs reach (cover rows, y up; centres truncated toward zero).
    int jMin = INT_MAX, jMax = INT_MIN;
    for (const engine::Vec2& d : dabs_) {
        jMin = std::min(jMin, int(d.y) - radius);
        jMax = std::max(jMax, int(d.y) + radius - 1);
    }
    jMin = std::max(jMin, -hh);
    jMax = std::min(jMax, h - 1 - hh);
    if (jMax < jMin) return 0;

    uint8_t* const pixels = texture_->pixels();
    uint64_t* const bits = opaqueBits_.data();
    const int words = wordsPerRow_;
    int count = 0, top = h, bottom = -1, left = w, right = -1;
    // Clears a run of cover row j: only between its first and last pixel still opaque, which is all
    // that changes (the rest of the run is transparent already).
    auto clearRun = [&](int j, int i0, int i1) {
        const int row = h - 1 - (j + hh);  // texture rows run top-down
        const Taken t = TakeBits(bits + size_t(row) * words, i0 + hw, i1 + hw);
        if (t.count == 0) return;
        count += t.count;
        ClearAlpha(pixels + (size_t(row) * w + t.first) * 4, t.last - t.first + 1);
        left = std::min(left, t.first);
        right = std::max(right, t.last);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    };

    // Clearing a pixel's bit takes it once, so the runs set aside and the final ones may overlap
    // without counting anything twice.
    const int rows = jMax - jMin + 1;
    runStart_.assign(size_t(rows) + 3, 0);
    runEnd_.assign(size_t(rows) + 3, -1);
    int* const runStart = runStart_.data();
    int* const runEnd = runEnd_.data();
    loneRuns_.clear();
    GatherRuns(dabs_, radius, jMin, jMax, hw, w, runStart, runEnd, loneRuns_);
    for (const Run& r : loneRuns_) clearRun(r.row, r.start, r.end);
    for (int k = 0; k < rows; ++k)
        if (runStart[k] <= runEnd[k]) clearRun(jMin + k, runStart[k], runEnd[k]);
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
