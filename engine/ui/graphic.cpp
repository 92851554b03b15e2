/*
 * Builds a UI element's triangles in local space at draw time, lets modifiers and the material
 * reshape them, culls the result and sends it to the draw context. DrawGraphic drives this: it
 * pins the walk's rect with a DrawScope, calls BuildMesh, tests the bounds with Visible and ends
 * in Submit. BuildMesh runs the overridable OnPopulateMesh first, so modifiers work on finished
 * geometry. The modifier list is kept between draws and searched again once modifiersValid_ is
 * false.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine::ui {

void UiMesh::AddRect(const Rect& r, const Rect& uv, Color c) {
    const int base = int(vertices.size());
    vertices.resize(size_t(base) + 4);
    Vertex* v = vertices.data() + base;
    // Corners go bottom-left, top-left, top-right, bottom-right, and the indices below rely on
    // that order. They are offset by base, so quads can be appended to a mesh that already has
    // vertices.
    v[0] = {{r.x, r.y}, c, {uv.x, uv.yMax()}};
    v[1] = {{r.x, r.yMax()}, c, {uv.x, uv.y}};
    v[2] = {{r.xMax(), r.yMax()}, c, {uv.xMax(), uv.y}};
    v[3] = {{r.xMax(), r.y}, c, {uv.xMax(), uv.yMax()}};
    const size_t at = indices.size();
    indices.resize(at + 6);
    const int q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(q, q + 6, indices.begin() + std::ptrdiff_t(at));
}

// Sums half the absolute cross product of two edges, so winding does not matter but overlapping
// triangles count twice. A 10 by 4 quad gives 20 + 20 = 40.
float UiMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = vertices[indices[i]].pos, b = vertices[indices[i + 1]].pos, c = vertices[indices[i + 2]].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Flips y, since local y runs up and uv y down: in a 10 by 10 rect with uv {0, 0, 1, 1}, point (5,
// 10) maps to (0.5, 0). A side of zero length uses fraction 0 instead of dividing by it.
Vec2 MapUv(Vec2 p, const Rect& r, const Rect& uv) {
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + u * uv.width, uv.yMax() - v * uv.height};
}

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) return cv;
    }
    return nullptr;
}

const std::shared_ptr<Texture>& Graphic::mainTexture() const {
    // The return type is a reference, so the null pointer needs static storage to outlive the
    // call.
    static const std::shared_ptr<Texture> none;
    return none;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    if (rectTransform()) mesh.AddRect(LocalRect(), {0, 0, 1, 1}, color);
}

Rect Graphic::LocalRect() const {
    if (hasDrawRect_) return drawRect_;
    auto* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

// Disabled modifiers are listed too, because the enabled state is read at use. The Ref is kept
// beside the interface pointer to tell whether the component still lives before that pointer is
// used.
void Graphic::FindModifiers() {
    modifiers_.clear();
    for (auto& c : gameObject()->components())
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get()))
            modifiers_.emplace_back(Ref<Component>(c.get()), m);
    modifiersValid_ = true;
}

void Graphic::EnabledModifiers(std::vector<IMeshModifier*>& out) {
    out.clear();
    if (!modifiersValid_) FindModifiers();
    for (auto& [ref, mod] : modifiers_) {
        Component* c = ref.get();
        if (!c)
            modifiersValid_ = false;  // a modifier died: look again next time
        else if (c->enabled())
            out.push_back(mod);
    }
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    OnPopulateMesh(mesh);
    if (!modifiersValid_) FindModifiers();
    for (auto& [ref, mod] : modifiers_) {
        // Baked modifiers are left out here, but the material effect below still runs.
        if (modifiersBaked_) break;
        Component* c = ref.get();
        if (!c) {
            modifiersValid_ = false;  // a modifier died: look again next time
            continue;
        }
        if (c->enabled()) mod->ModifyMesh(*this, mesh);
    }
    if (material && material->effect) material->effect->ModifyMesh(*material, *this, mesh);
}

bool Graphic::Raycast(Vec2 worldPoint) const {
    auto* rt = rectTransform();
    if (!rt) return false;
    // A graphic scaled to nothing covers no point (its matrix has no inverse).
    const Affine2 m = rt->localToWorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return RaycastLocal(m.Inverse().Apply(worldPoint), rt->rect());
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnEnable() {
    modifiersValid_ = false;
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

// Tests the box around the four transformed corners, edges included. Under rotation that box is
// larger than the quad, so a graphic just outside the clip may be kept, but one that touches it is
// not dropped.
bool Graphic::Visible(const Affine2& m, const Rect& r, const Rect& clip) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.xMax(), r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return x1 >= clip.x && x0 <= clip.xMax() && y1 >= clip.y && y0 <= clip.yMax();
}

void Graphic::Submit(DrawContext& ctx, GraphicDrawArgs& args, const UiMesh& mesh,
                     const Texture* texture) const {
    if (mesh.empty()) return;
    ctx.SetMatrix(args.worldToPixels * args.placement.localToWorld);
    int nv = int(mesh.vertices.size()), ni = int(mesh.indices.size());
    if (args.alpha >= 0.999f || !args.scratch) {
        ctx.Triangles(texture, mesh.vertices.data(), nv, mesh.indices.data(), ni);
        return;
    }
    if (args.alpha <= 0) return;
    // The fade goes into a copy, leaving the built mesh as it was. Vertex alpha 0.5 under group
    // alpha 0.5 is drawn at 0.25.
    std::vector<Vertex>& s = *args.scratch;
    s.assign(mesh.vertices.begin(), mesh.vertices.end());
    for (Vertex& v : s) v.color.a *= args.alpha;
    ctx.Triangles(texture, s.data(), nv, mesh.indices.data(), ni);
}

void Graphic::DrawGraphic(DrawContext& ctx, GraphicDrawArgs& args) {
    // Must stay alive through BuildMesh, because LocalRect returns the walk's rect only while this
    // scope exists.
    DrawScope scope(*this, args.placement.rect);
    BuildMesh(mesh_);
    if (mesh_.empty()) return;
    // Cull on the mesh's own bounds: effects and shadows may reach past the rect.
    Rect b{mesh_.vertices[0].pos.x, mesh_.vertices[0].pos.y, 0, 0};
    float x1 = b.x, y1 = b.y;
    for (const Vertex& v : mesh_.vertices) {
        b.x = std::min(b.x, v.pos.x);
        b.y = std::min(b.y, v.pos.y);
        x1 = std::max(x1, v.pos.x);
        y1 = std::max(y1, v.pos.y);
    }
    b.width = x1 - b.x;
    b.height = y1 - b.y;
    if (!Visible(args.worldToPixels * args.placement.localToWorld, b, args.clip)) return;
    const Texture* tex = mainTexture().get();
    if (material && material->effect) tex = material->effect->ReplaceTexture(*material, mainTexture());
    Submit(ctx, args, mesh_, tex);
}

}  // namespace engine::ui
