/*
 * Turns a label's shadows and outlines into one picture. CollectTextEffect expands the modifiers
 * into a back-to-front list of shifted copies; the caller converts their offsets to pixels with y
 * down, and ComposeTextEffect paints that list into a texture. Painting works on premultiplied
 * floats and converts to straight 8-bit colour at the end. The working buffers are thread_local,
 * so repeated calls on a thread reuse their storage.
 */
#include "engine/ui/text_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/mesh_effects.h"

namespace engine::ui {
namespace {

// A copy of layer l moved by d in colour c; with useGraphicAlpha a copy of a copy keeps its fade.
TextEffectLayer CopyOf(const TextEffectLayer& l, Vec2 d, const Shadow& s) {
    TextEffectLayer c{l.offset + d, s.effectColor, false};
    // Fades multiply: a copy at alpha 0.5 of a copy at alpha 0.5 gets 0.25. A copy of the glyph
    // layer takes the effect's alpha alone.
    if (s.useGraphicAlpha && !l.glyphs) c.color.a *= l.color.a;
    return c;
}

// Longest side of a composed picture in pixels; it holds even when the caller gives no limit or a
// larger one.
constexpr int kMaxSide = 4096;

}  // namespace

// Starts from the glyph layer alone, and each modifier copies the whole stack so far. A Shadow
// doubles the layer count and an Outline makes it five times as large, so a Shadow followed by an
// Outline gives 10 layers.
bool CollectTextEffect(const std::vector<IMeshModifier*>& modifiers, std::vector<TextEffectLayer>& layers) {
    layers.clear();
    if (modifiers.empty()) return false;
    layers.push_back({{0, 0}, Color::White(), true});
    thread_local std::vector<TextEffectLayer> before, copy;
    for (IMeshModifier* m : modifiers) {
        auto* shadow = dynamic_cast<Shadow*>(m);
        if (!shadow) {
            // The partial stack is dropped so that a false result comes with no layers.
            layers.clear();
            return false;
        }
        // A snapshot is needed because layers grows inside the outline loop; later corners would
        // otherwise copy the earlier corners' copies too.
        before = layers;
        Vec2 d = shadow->effectDistance;
        if (dynamic_cast<Outline*>(m)) {
            // Four copies of what was there, each put behind everything so far.
            const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
            for (Vec2 o : offsets) {
                copy.clear();
                for (const TextEffectLayer& l : before) copy.push_back(CopyOf(l, o, *shadow));
                // Earlier entries are painted first, so putting the existing stack after the new
                // copies keeps it in front of them.
                copy.insert(copy.end(), layers.begin(), layers.end());
                layers.swap(copy);
            }
        } else {
            copy.clear();
            for (const TextEffectLayer& l : before) copy.push_back(CopyOf(l, d, *shadow));
            copy.insert(copy.end(), before.begin(), before.end());
            layers.swap(copy);
        }
    }
    return true;
}

bool ComposeTextEffect(const Texture& atlas, const std::vector<GlyphPiece>& pieces,
                       const std::vector<TextEffectLayer>& layers, std::shared_ptr<Texture>& out,
                       int& originX, int& originY, int maxSide) {
    // Bounds of the glyphs, then of every shifted copy, plus a clear texel for filtering.
    int gx0 = 1 << 30, gy0 = 1 << 30, gx1 = -(1 << 30), gy1 = -(1 << 30);
    for (const GlyphPiece& p : pieces) {
        if (p.width <= 0 || p.height <= 0) continue;
        gx0 = std::min(gx0, p.x);
        gy0 = std::min(gy0, p.y);
        gx1 = std::max(gx1, p.x + p.width);
        gy1 = std::max(gy1, p.y + p.height);
    }
    // With no piece of positive size the starting bounds are still inverted, which ends the call
    // here. Both false returns leave out and the origin untouched.
    if (gx1 <= gx0 || gy1 <= gy0) return false;
    // Starting from 0 keeps the unshifted position inside the bounds. The casts to int cut offsets
    // just as the painting below does, so the two agree.
    int dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
    for (const TextEffectLayer& l : layers) {
        dx0 = std::min(dx0, int(l.offset.x));
        dy0 = std::min(dy0, int(l.offset.y));
        dx1 = std::max(dx1, int(l.offset.x));
        dy1 = std::max(dy1, int(l.offset.y));
    }
    // Glyphs over x 0 to 10 with a copy shifted by 2 give ox = -1 and w = 14: twelve columns of
    // picture and a clear one on each side.
    const int ox = gx0 + dx0 - 1, oy = gy0 + dy0 - 1;
    const int w = gx1 + dx1 + 1 - ox, h = gy1 + dy1 + 1 - oy;
    const int side = maxSide > 0 ? std::min(kMaxSide, maxSide) : kMaxSide;
    if (w > side || h > side) return false;
    const size_t n = size_t(w) * size_t(h);

    // Coverage of all glyphs together, and the picture as premultiplied colour.
    thread_local std::vector<float> mask, paint;
    mask.assign(n, 0.0f);
    paint.assign(n * 4, 0.0f);
    const uint8_t* src = atlas.pixels();
    const int aw = atlas.width();
    for (const GlyphPiece& p : pieces) {
        for (int y = 0; y < p.height; ++y) {
            // The + 3 selects the alpha byte of each four-byte texel, which holds the coverage.
            const uint8_t* row = src + (size_t(p.sy + y) * size_t(aw) + size_t(p.sx)) * 4 + 3;
            float* m = mask.data() + size_t(p.y + y - oy) * size_t(w) + size_t(p.x - ox);
            for (int x = 0; x < p.width; ++x) {
                float a = float(row[x * 4]) * (1.0f / 255);
                // Overlapping pieces join without passing 1: two halves give 0.5 + 0.5 - 0.25 =
                // 0.75.
                m[x] = m[x] + a - m[x] * a;
            }
        }
    }
    // Blends c over px with a as its final alpha. px is premultiplied, so layers can pile up
    // without a division at each step.
    auto over = [](float* px, const Color& c, float a) {
        float k = 1 - a;
        px[0] = c.r * a + px[0] * k;
        px[1] = c.g * a + px[1] * k;
        px[2] = c.b * a + px[2] * k;
        px[3] = a + px[3] * k;
    };
    thread_local std::vector<float> group;
    for (size_t i = 0; i < layers.size();) {
        const TextEffectLayer& l = layers[i];
        if (l.glyphs) {
            // Glyphs are read piece by piece instead of from the mask because each piece has its
            // own fill. No clipping is needed, as the bounds include this offset.
            for (const GlyphPiece& p : pieces) {
                for (int y = 0; y < p.height; ++y) {
                    const uint8_t* row = src + (size_t(p.sy + y) * size_t(aw) + size_t(p.sx)) * 4 + 3;
                    float* px = paint.data() + (size_t(p.y + y + int(l.offset.y) - oy) * size_t(w) +
                                                size_t(p.x + int(l.offset.x) - ox)) *
                                                   4;
                    for (int x = 0; x < p.width; ++x) {
                        float a = float(row[x * 4]) * (1.0f / 255) * p.fill.a;
                        if (a > 0) over(px + x * 4, p.fill, a);
                    }
                }
            }
            ++i;
            continue;
        }
        // Neighbouring copies in one colour stack like one copy of their joint coverage.
        size_t end = i;
        while (end < layers.size() && !layers[end].glyphs && layers[end].color == l.color) ++end;
        group.assign(n, 0.0f);
        for (size_t k = i; k < end; ++k) {
            int sx = int(layers[k].offset.x), sy = int(layers[k].offset.y);
            for (int y = 0; y < h; ++y) {
                int my = y - sy;
                if (my < 0 || my >= h) continue;
                float* g = group.data() + size_t(y) * size_t(w);
                const float* m = mask.data() + size_t(my) * size_t(w);
                // Keeps x - sx inside the mask row: with sx = 2 the loop starts at 2 and reads
                // from 0.
                int x0 = std::max(0, sx), x1 = std::min(w, w + sx);
                for (int x = x0; x < x1; ++x) {
                    float a = m[x - sx];
                    g[x] = g[x] + a - g[x] * a;
                }
            }
        }
        // The colour's alpha is applied once to the joint coverage, so two full copies at alpha
        // 0.5 give 0.5.
        for (size_t p = 0; p < n; ++p)
            if (float a = group[p] * l.color.a; a > 0) over(paint.data() + p * 4, l.color, a);
        i = end;
    }

    // A texture of the right size is overwritten in place; otherwise a new one takes its place and
    // the old one lives on with its other owners.
    if (!out || out->width() != w || out->height() != h) {
        out = std::make_shared<Texture>(w, h);
        out->name = "text";
    }
    uint8_t* dst = out->pixels();
    for (size_t p = 0; p < n; ++p) {
        const float* c = paint.data() + p * 4;
        float a = c[3];
        // Undoes the premultiplication and avoids dividing by zero on clear pixels. Red at half
        // alpha is held as 0.5, 0, 0, 0.5 and stored as 255, 0, 0, 128.
        float inv = a > 0 ? 1 / a : 0;
        dst[p * 4 + 0] = uint8_t(std::lround(Clamp01(c[0] * inv) * 255));
        dst[p * 4 + 1] = uint8_t(std::lround(Clamp01(c[1] * inv) * 255));
        dst[p * 4 + 2] = uint8_t(std::lround(Clamp01(c[2] * inv) * 255));
        dst[p * 4 + 3] = uint8_t(std::lround(Clamp01(a) * 255));
    }
    out->Apply();
    originX = ox;
    originY = oy;
    return true;
}

}  // namespace engine::ui
