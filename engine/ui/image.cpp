/*
 * Turns a sprite into triangles as a plain quad, a nine-part sliced frame or a partial fill, and
 * reports preferred sizes to the layout. OnPopulateMesh picks the path by type after DrawingRect
 * has chosen the target area, shrunk to the sprite's aspect where that applies. Plain and sliced
 * drawing go through AddVisiblePart to cut transparent margins, while fills map uv over the whole
 * target area. Texture rows run down and local y runs up, so the mappings flip y.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine::ui {
namespace {
// Appends the part `sub` of r, uv mapped from r onto uv.
void AddMappedRect(UiMesh& mesh, const Rect& sub, const Rect& r, const Rect& uv, Color c) {
    // The uv comes from the position within the full rect r, so a partial fill reveals part of the
    // picture instead of squeezing all of it into sub.
    int base = int(mesh.vertices.size());
    Vec2 p[4] = {{sub.x, sub.y}, {sub.x, sub.yMax()}, {sub.xMax(), sub.yMax()}, {sub.xMax(), sub.y}};
    for (Vec2 q : p) mesh.AddVertex(q, c, MapUv(q, r, uv));
    mesh.AddTriangle(base, base + 1, base + 2);
    mesh.AddTriangle(base, base + 2, base + 3);
}

// Where a ray from c at angle a (radians) leaves r.
Vec2 RayToEdge(Vec2 c, float a, const Rect& r) {
    // Takes the shortest distance to a side the ray heads for: from (5, 5) in a 10 by 10 rect at
    // angle 0, t is 5 and the result (10, 5). Directions within eps of zero are ignored. Without
    // that, a ray running along an edge from a corner could stop at once, because the cosine of 90
    // degrees is not exactly zero in floats.
    float dx = std::cos(a), dy = std::sin(a);
    constexpr float eps = 1e-6f;
    float t = 1e30f;
    if (dx > eps) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -eps) t = std::min(t, (r.x - c.x) / dx);
    if (dy > eps) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -eps) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// Builds a triangle fan around a pivot: a point on the edge where the sweep starts, the corners it
// passes, and the edge point where it ends. Angles are in degrees, counter-clockwise from the
// right.
void AddRadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, Color color, Image::FillMethod method,
                   int origin, float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // Wraps the origin into the four-entry tables below; 5 becomes 1.
    origin &= 3;
    Vec2 c;
    float startDeg = 0, total = 360;
    // Start directions when filling clockwise; counter-clockwise starts at the other end of the sweep.
    switch (method) {
        case Image::FillMethod::Radial90: {
            const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            // From the bottom-left corner the rect spans 0 to 90 degrees, so a clockwise fill
            // starts at 90, pointing up, and a counter-clockwise one at 0. The entries follow the
            // order of corners.
            const float cw[4] = {90, 0, -90, 180};
            c = corners[origin];
            total = 90;
            startDeg = clockwise ? cw[origin] : cw[origin] - 90;
            break;
        }
        case Image::FillMethod::Radial180: {
            const Vec2 mids[4] = {
                {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            // From the middle of the bottom edge, a clockwise fill starts at 180, pointing left,
            // and passes over the top to the right; the other direction starts at 0.
            const float cw[4] = {180, 90, 0, -90};
            c = mids[origin];
            total = 180;
            startDeg = clockwise ? cw[origin] : cw[origin] - 180;
            break;
        }
        default: {
            // A full circle starts at the same angle in both directions; origin 0 points down.
            const float start[4] = {-90, 0, 90, 180};
            c = r.center();
            total = 360;
            startDeg = start[origin];
            break;
        }
    }
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = total * amount;
    float start = startDeg * kDeg2Rad;
    float end = (startDeg + dir * sweep) * kDeg2Rad;

    // Corners passed by the sweep, ordered by how far along it they lie.
    std::pair<float, Vec2> passed[4];
    int n = 0;
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (Vec2 k : corners) {
        Vec2 v = k - c;
        // A corner that is the pivot itself has no direction.
        if (v.LengthSquared() < 1e-8f) continue;
        float a = std::atan2(v.y, v.x) / kDeg2Rad;
        // Measures how far along the sweep the corner lies, from 0 up to 360. For a square filled
        // clockwise from the bottom with amount 0.5, the sweep is 180: bottom-left lies at 45 and
        // top-left at 135, so both are passed, while top-right at 225 and bottom-right at 315 are
        // not. Corners at either end are left out because RayToEdge supplies those points.
        float rel = std::fmod((a - startDeg) * dir, 360.0f);
        if (rel < 0) rel += 360;
        if (rel > 1e-3f && rel < sweep - 1e-3f) passed[n++] = {rel, k};
    }
    // The fan joins neighbouring points, so corners out of order would give overlapping triangles.
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && passed[k].first < passed[k - 1].first; --k)
            std::swap(passed[k], passed[k - 1]);

    int center = mesh.AddVertex(c, color, MapUv(c, r, uv));
    auto add = [&](Vec2 p) { return mesh.AddVertex(p, color, MapUv(p, r, uv)); };
    int prev = add(RayToEdge(c, start, r));
    // With n corners passed the fan has n + 1 triangles; the half-filled square above has 3.
    for (int i = 0; i < n; ++i) {
        int cur = add(passed[i].second);
        mesh.AddTriangle(center, prev, cur);
        prev = cur;
    }
    int last = add(RayToEdge(c, end, r));
    mesh.AddTriangle(center, prev, last);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    // Setting the same sprite again returns early and so causes no layout rebuild.
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetLayoutDirty();
}

const std::shared_ptr<Texture>& Image::mainTexture() const {
    if (sprite_) return sprite_->texture;
    return Graphic::mainTexture();
}

Rect Image::SpriteUv() const {
    if (!sprite_ || !sprite_->texture) return {0, 0, 1, 1};
    float tw = float(sprite_->texture->width()), th = float(sprite_->texture->height());
    const Rect& s = sprite_->rect;
    // Converts texture pixels to fractions: rect {64, 0, 32, 32} in a 128 by 64 texture gives
    // {0.5, 0, 0.25, 0.5}.
    return {s.x / tw, s.y / th, s.width / tw, s.height / th};
}

Rect Image::DrawingRect(bool keepAspect) const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = LocalRect();
    if (!keepAspect || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.height <= 0)
        return r;
    // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height becomes 50,
    // and a pivot of 0.5 moves the bottom up by 25.
    float spriteRatio = sprite_->rect.width / sprite_->rect.height;
    float rectRatio = r.width / r.height;
    // Shrink one side; the pivot decides where the spare room goes.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

namespace {

// Shows the visible part of a sprite's cell (texture pixels, y down) on `to` (y up): the quad is cut
// to where the cell has pixels, so fully transparent margins cost no fill. A cell without width or
// height in the texture (a stretched line of pixels) is drawn whole.
void AddVisiblePart(UiMesh& mesh, const Rect& to, const Rect& cell, RectInt visible, const Texture& tex,
                    Color c) {
    const float tw = float(tex.width()), th = float(tex.height());
    if (cell.width <= 0 || cell.height <= 0) {
        mesh.AddRect(to, {cell.x / tw, cell.y / th, cell.width / tw, cell.height / th}, c);
        return;
    }
    // Intersects the cell with the visible pixels; if nothing is left, no quad is added.
    const float x0 = std::max(cell.x, float(visible.x)),
                x1 = std::min(cell.xMax(), float(visible.x + visible.width));
    const float y0 = std::max(cell.y, float(visible.y)),
                y1 = std::min(cell.yMax(), float(visible.y + visible.height));
    if (visible.empty() || x1 <= x0 || y1 <= y0) return;
    const float sx = to.width / cell.width, sy = to.height / cell.height;
    // The lower edge comes from y1, the last visible row. For a 50 pixel cell shown 100 units high
    // with its first 10 rows transparent, y1 is 50, so the quad starts at the bottom and is 80
    // high, leaving the top 20 units out.
    const Rect part{to.x + (x0 - cell.x) * sx, to.yMax() - (y1 - cell.y) * sy, (x1 - x0) * sx,
                    (y1 - y0) * sy};
    mesh.AddRect(part, {x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th}, c);
}

}  // namespace

void Image::OnPopulateMesh(UiMesh& mesh) {
    Rect uv = SpriteUv();
    switch (type) {
        case Type::Sliced:
            // A sprite without borders has nothing to slice and is stretched like a simple image,
            // here without regard to preserveAspect.
            if (sprite_ && sprite_->HasBorder()) {
                PopulateSliced(mesh, DrawingRect(false), color);
                return;
            }
            PopulateSimple(mesh, DrawingRect(false), uv);
            return;
        case Type::Filled:
            PopulateFilled(mesh, DrawingRect(preserveAspect), uv, color);
            return;
        case Type::Simple:
        default:
            PopulateSimple(mesh, DrawingRect(preserveAspect), uv);
            return;
    }
}

void Image::PopulateSimple(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    if (!sprite_ || !sprite_->texture) {
        mesh.AddRect(r, uv, color);
        return;
    }
    // Index 9 goes with the sprite's whole rect; PopulateSliced uses 0 to 8 for the slices.
    AddVisiblePart(mesh, r, sprite_->rect, sprite_->VisiblePart(9), *sprite_->texture, color);
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, Color c) const {
    const Texture& tex = *sprite_->texture;
    float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // Borders are stored as left, bottom, right, top. A multiplier of 2 draws a 20 pixel border 10
    // units wide.
    float l = sprite_->border[0] / m, b = sprite_->border[1] / m, rr = sprite_->border[2] / m,
          t = sprite_->border[3] / m;
    // A rect smaller than its borders shrinks them in proportion.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. The middle column
        // then has no width and is skipped in the loop.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            // The rect's bottom row of cells shows the sprite's bottom row (texture rows run down).
            const int cell = (2 - y) * 3 + x;
            AddVisiblePart(mesh, {xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, sprite_->Cell(cell),
                           sprite_->VisiblePart(cell), tex, c);
        }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& r, const Rect& uv, Color c) const {
    float a = Clamp01(fillAmount);
    if (a <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect sub = r;
            sub.width = r.width * a;
            // Filling from the right keeps the right edge in place: with width 100 and amount
            // 0.25, the part starts 75 units in.
            if ((fillOrigin & 1) == Right) sub.x = r.xMax() - sub.width;
            AddMappedRect(mesh, sub, r, uv, c);
            return;
        }
        case FillMethod::Vertical: {
            Rect sub = r;
            sub.height = r.height * a;
            if ((fillOrigin & 1) == Top) sub.y = r.yMax() - sub.height;
            AddMappedRect(mesh, sub, r, uv, c);
            return;
        }
        default:
            AddRadialFill(mesh, r, uv, c, fillMethod, fillOrigin, a, fillClockwise);
            return;
    }
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite_) return;
    // The anchors are brought together so that sizeDelta is the size itself and not a difference
    // from the parent's.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite_->rect.width, sprite_->rect.height};
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    // A sliced image asks only for its borders, as the middle can shrink to nothing: 12 and 8 with
    // multiplier 2 give 10. The lower limit on the divisor prevents division by zero.
    if (type == Type::Sliced)
        return (sprite_->border[0] + sprite_->border[2]) / std::max(1e-3f, pixelsPerUnitMultiplier);
    return sprite_->rect.width;
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    // Uses the bottom and top borders in the same way.
    if (type == Type::Sliced)
        return (sprite_->border[1] + sprite_->border[3]) / std::max(1e-3f, pixelsPerUnitMultiplier);
    return sprite_->rect.height;
}

}  // namespace engine::ui
