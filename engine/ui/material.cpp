/*
 * Stores material inputs by name, loads materials from JSON and implements the built-in effects
 * that change what a graphic draws. LoadMaterial looks its effect up in the same registry that
 * RegisterMaterialEffect fills, so an effect must be registered before a file naming it is loaded.
 * Spotlight discards the incoming mesh and builds its own, Flow cuts the existing triangles and
 * darkens them, and Grey leaves geometry alone but swaps the texture for a cached copy. The
 * effects read their inputs on each call and keep no per-material state.
 */
#include "engine/ui/material.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

Material::Material(std::string n, std::shared_ptr<const MaterialEffect> e)
    : name(std::move(n)), effect(std::move(e)) {}

// Counts as a change even when the value is the same. Keys are unique because an existing entry is
// overwritten in place.
void Material::SetFloat(std::string_view key, float value) {
    ++version_;
    for (auto& [k, v] : floats_)
        if (k == key) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(key), value);
}

float Material::GetFloat(std::string_view key, float fallback) const {
    for (auto& [k, v] : floats_)
        if (k == key) return v;
    return fallback;
}

bool Material::HasFloat(std::string_view key) const {
    for (auto& kv : floats_)
        if (kv.first == key) return true;
    return false;
}

void Material::SetVector(std::string_view key, Vec4 value) {
    ++version_;
    for (auto& [k, v] : vectors_)
        if (k == key) {
            v = value;
            return;
        }
    vectors_.emplace_back(std::string(key), value);
}

Vec4 Material::GetVector(std::string_view key, Vec4 fallback) const {
    for (auto& [k, v] : vectors_)
        if (k == key) return v;
    return fallback;
}

bool Material::HasVector(std::string_view key) const {
    for (auto& kv : vectors_)
        if (kv.first == key) return true;
    return false;
}

namespace {
// Built on first use, so effects can be registered from static initialisers elsewhere. The
// transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, std::shared_ptr<const MaterialEffect>, std::less<>>& Effects() {
    static std::map<std::string, std::shared_ptr<const MaterialEffect>, std::less<>> effects{
        {"Spotlight", std::make_shared<SpotlightEffect>()},
        {"Flow", std::make_shared<FlowEffect>()},
        {"Grey", std::make_shared<GreyEffect>()},
    };
    return effects;
}

// Half the chord a circle cuts at height dy from its centre: radius 5 and dy 3 give 4. Rows that
// miss the circle give 0.
float HalfWidth(float radius, float dy) {
    float q = radius * radius - dy * dy;
    return q > 0 ? std::sqrt(q) : 0;
}
}  // namespace

// Replaces any effect of the same name; materials that already hold the old one keep it alive and
// go on using it.
void RegisterMaterialEffect(std::string name, std::shared_ptr<const MaterialEffect> effect) {
    Effects()[std::move(name)] = std::move(effect);
}

std::shared_ptr<const MaterialEffect> FindMaterialEffect(std::string_view name) {
    auto it = Effects().find(name);
    return it == Effects().end() ? nullptr : it->second;
}

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
    auto doc = Resources::LoadJson(path);
    if (!doc || !doc->is_object()) {
        Log::Error("Material \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    const nlohmann::json& j = *doc;
    auto m = std::make_shared<Material>(j.value("name", std::string(path)));
    if (auto e = j.value("effect", std::string()); !e.empty()) {
        m->effect = FindMaterialEffect(e);
        // An unknown effect is not fatal: the material is still returned and draws plainly.
        if (!m->effect) Log::Warning("Material " + std::string(path) + ": unknown effect \"" + e + "\"");
    }
    if (auto f = j.find("floats"); f != j.end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) m->SetFloat(k, v.get<float>());
    if (auto f = j.find("vectors"); f != j.end() && f->is_object())
        for (auto& [k, v] : f->items()) {
            Vec4 out;
            // Short arrays leave the rest at zero, so [3, 4] becomes (3, 4, 0, 0); entries past
            // the fourth are ignored.
            float* dst[4] = {&out.x, &out.y, &out.z, &out.w};
            if (v.is_array())
                for (size_t i = 0; i < v.size() && i < 4; ++i)
                    if (v[i].is_number()) *dst[i] = v[i].get<float>();
            m->SetVector(k, out);
        }
    return m;
}

// ---- Spotlight ----
// Rows of vertices across the rect, dense over the hole; on each row seven x samples (the edges of
// the outer and inner circle chords, the centre) whose alpha comes from the distance to the centre.
// Works for a centre anywhere, hole partly or wholly outside the rect included.
void SpotlightEffect::ModifyMesh(const Material& m, const Graphic& g, UiMesh& mesh) const {
    auto* rt = g.rectTransform();
    if (!rt) return;
    mesh.Clear();
    Rect r = g.LocalRect();
    Vec4 c4 = m.GetVector("_Center");
    float radius = m.GetFloat("_Silder");
    float feather = std::max(0.0f, m.GetFloat("_Feather", 6));
    // "_Center" is in the root canvas's local space; bring it into this rect's space.
    Affine2 toLocal = rt->worldToLocalMatrix();
    if (Canvas* cv = g.canvas()) toLocal = toLocal * cv->rootCanvas()->transform()->localToWorldMatrix();
    Vec2 c = toLocal.Apply({c4.x, c4.y});
    // The length of a transformed unit x vector converts canvas lengths to this rect: at a scale
    // of 2, a radius of 50 becomes 100.
    float scale = toLocal.ApplyVector({1, 0}).Length();
    radius = std::max(0.0f, radius * scale);
    feather *= scale;
    float outer = radius + feather;
    Color col = g.color;
    // bias tips points lying exactly on a circle to the side their column belongs to.
    auto alphaAt = [&](Vec2 p, float bias) {
        float d = Vec2::Distance(p, c) + bias;
        // A feather near zero becomes a hard step, which also avoids dividing by it. Otherwise,
        // radius 50 and feather 10 give alpha 0.5 at distance 55.
        if (feather <= 1e-4f) return d >= radius ? 1.0f : 0.0f;
        return Clamp01((d - radius) / feather);
    };

    constexpr int kCols = 7;
    // Room for the bottom edge, up to kSegments + 1 circle rows and the top edge.
    float rows[kSegments + 4];
    int rowCount = 0;
    rows[rowCount++] = r.y;
    float y0 = std::max(r.y, c.y - outer), y1 = std::min(r.yMax(), c.y + outer);
    if (outer > 0 && y0 < y1) {
        for (int k = 0; k <= kSegments; ++k) {
            // Equal angle steps pack rows closely near the bottom and top of the circle, where the
            // chord width changes fastest. The test below keeps rows strictly rising and inside
            // the rect.
            float y = c.y - outer * std::cos(kPi * float(k) / kSegments);
            if (y > rows[rowCount - 1] && y < r.yMax()) rows[rowCount++] = y;
        }
    }
    rows[rowCount++] = r.yMax();

    for (int i = 0; i < rowCount; ++i) {
        float y = rows[i];
        float ho = HalfWidth(outer, y - c.y), hi = HalfWidth(radius, y - c.y);
        float xs[kCols] = {r.x, c.x - ho, c.x - hi, c.x, c.x + hi, c.x + ho, r.xMax()};
        // Columns outside the rect collapse onto its border as zero-width strips, so each row
        // keeps seven vertices and the index arithmetic below holds.
        for (float& x : xs) x = std::clamp(x, r.x, r.xMax());
        // Outer columns lean outward to full alpha and inner ones inward to clear. With no feather
        // the two coincide, and this is what gives them alphas 1 and 0 for a sharp edge.
        constexpr float kBias[kCols] = {0, 1e-3f, -1e-3f, 0, -1e-3f, 1e-3f, 0};
        for (int k = 0; k < kCols; ++k) {
            Color vc = col;
            vc.a *= alphaAt({xs[k], y}, kBias[k]);
            mesh.AddVertex({xs[k], y}, vc, {0, 0});
        }
        if (i == 0) continue;
        int a = (i - 1) * kCols, b = i * kCols;
        for (int k = 0; k + 1 < kCols; ++k) {
            mesh.AddTriangle(a + k, b + k, b + k + 1);
            mesh.AddTriangle(a + k, b + k + 1, a + k + 1);
        }
    }
}

// ---- Flow ----
namespace {
Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.pos, b.pos, t), Color::Lerp(a.color, b.color, t), Vec2::Lerp(a.uv, b.uv, t)};
}

// Clips a convex polygon to y >= lo (keepAbove) or y <= hi.
int ClipY(const Vertex* in, int n, Vertex* out, float y, bool keepAbove) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % n];
        bool ina = keepAbove ? a.pos.y >= y : a.pos.y <= y;
        bool inb = keepAbove ? b.pos.y >= y : b.pos.y <= y;
        if (ina) out[m++] = a;
        if (ina != inb) {
            // The ends lie on different sides of the line, so their y values differ and the
            // divisor is not zero. From y 0 to 10 with the cut at 4, t is 0.4.
            float t = (y - a.pos.y) / (b.pos.y - a.pos.y);
            out[m++] = LerpVertex(a, b, t);
        }
    }
    return m;
}
}  // namespace

void FlowEffect::ModifyMesh(const Material& m, const Graphic& g, UiMesh& mesh) const {
    auto* rt = g.rectTransform();
    if (!rt || mesh.empty()) return;
    Rect r = g.LocalRect();
    float interval = m.GetFloat("_Interval", -1);
    float half = std::max(1e-3f, m.GetFloat("_Width", 0.25f)) * r.height;
    float strength = Clamp01(m.GetFloat("_Strength", 0.55f));
    float yc = r.y + interval * r.height;
    // With the default interval of -1 and width of 0.25, the band's top lies 0.75 of the height
    // below the rect, so the mesh stays as it was.
    if (yc + half < r.y || yc - half > r.yMax()) return;  // band off the graphic
    const float cuts[3] = {yc - half, yc, yc + half};
    // Falls off linearly from the centre: strength 0.55 gives 0.45 at yc, 0.725 halfway out and 1
    // at the band's edge. The slope changes only at the three cuts, so splitting triangles there
    // lets vertex colours reproduce it.
    auto factor = [&](float y) { return 1 - strength * std::max(0.0f, 1 - std::fabs(y - yc) / half); };

    // Kept per thread so its storage is reused; the result is copied back because the source
    // triangles are read until the loop ends.
    thread_local UiMesh out;
    out.Clear();
    const float lo[4] = {-1e30f, cuts[0], cuts[1], cuts[2]};
    const float hi[4] = {cuts[0], cuts[1], cuts[2], 1e30f};
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vertex tri[3] = {mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                         mesh.vertices[mesh.indices[t + 2]]};
        for (int s = 0; s < 4; ++s) {
            // Each clip of a convex polygon adds at most one vertex, so a triangle grows to 5 at
            // most and fits.
            Vertex a[8], b[8];
            int n = ClipY(tri, 3, a, lo[s], true);
            if (n < 3) continue;
            n = ClipY(a, n, b, hi[s], false);
            if (n < 3) continue;
            int base = int(out.vertices.size());
            for (int i = 0; i < n; ++i) {
                Vertex v = b[i];
                float f = factor(v.pos.y);
                v.color = {v.color.r * f, v.color.g * f, v.color.b * f, v.color.a};
                out.vertices.push_back(v);
            }
            // The slice is still convex, so a fan from its first vertex covers it.
            for (int i = 1; i + 1 < n; ++i) out.AddTriangle(base, base + i, base + i + 1);
        }
    }
    mesh.vertices.assign(out.vertices.begin(), out.vertices.end());
    mesh.indices.assign(out.indices.begin(), out.indices.end());
}

// ---- Grey ----
namespace {
// The weak reference keeps the cache from holding source textures alive, and exposes an address
// reused by a new texture.
struct GreyEntry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    std::shared_ptr<Texture> grey;
};
std::map<const Texture*, GreyEntry>& GreyCache() {
    static std::map<const Texture*, GreyEntry> cache;
    return cache;
}
}  // namespace

const Texture* GreyEffect::ReplaceTexture(const Material&, const std::shared_ptr<Texture>& texture) const {
    if (!texture) return nullptr;
    auto& cache = GreyCache();
    GreyEntry& e = cache[texture.get()];
    // A hit needs the same live texture and the same version; a changed texture gets a new copy.
    if (e.grey && e.source.lock() == texture && e.version == texture->version()) return e.grey.get();
    if (cache.size() > 64)
        std::erase_if(cache,
                      [&](auto& kv) { return kv.second.source.expired() && kv.first != texture.get(); });
    GreyEntry& entry = cache[texture.get()];
    auto grey = std::make_shared<Texture>(texture->width(), texture->height());
    const uint8_t* s = texture->pixels();
    uint8_t* d = grey->pixels();
    for (int i = 0, n = texture->width() * texture->height(); i < n; ++i) {
        // The weights sum to 1 and 0.5 rounds to nearest: pure red 255 gives 76. White reaches
        // 255.5, so the cap comes before the cast.
        auto l = uint8_t(
            std::min(255.0f, 0.299f * s[i * 4] + 0.587f * s[i * 4 + 1] + 0.114f * s[i * 4 + 2] + 0.5f));
        d[i * 4] = d[i * 4 + 1] = d[i * 4 + 2] = l;
        d[i * 4 + 3] = s[i * 4 + 3];
    }
    grey->name = texture->name + " (grey)";
    entry = {texture, texture->version(), grey};
    // The cache owns the copy, so the pointer lasts only until this entry is rebuilt or pruned.
    return entry.grey.get();
}

}  // namespace engine::ui
