/*
 * Places root canvases on the screen, converts points between screen and world, and draws each UI
 * tree. Enabled canvases register in a shared list, which forced updates and the search for
 * overriding canvases read. The placement code sizes a root rect from the screen and the scaler;
 * Draw then walks down from the canvas object, carrying alpha, placement and clip with it. Nested
 * canvases that don't override sorting are drawn by the canvas above them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_components.h"

namespace engine::ui {
namespace {
// Holds plain pointers, so a canvas must leave the list when it is disabled.
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}

// A disabled canvas counts as absent, so its subtree belongs to the next enabled canvas above.
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) return cv;
    return nullptr;
}

// Pixel bounds (y down) of a rect-local rectangle.
Rect PixelBounds(const Affine2& m, const Rect& r) {
    // All four corners are transformed because a rotated rectangle can have its extremes at any of
    // them; the result is the upright box around it.
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.xMax(), r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Vec2 ScreenSize() {
    if (RenderSystem* rs = RenderSystem::Get(); rs && rs->device()) {
        Vec2 s = rs->device()->OutputSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {1080, 1920};
}

const std::vector<Canvas*>& Canvas::all() {
    return AllCanvases();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (EnabledCanvasOn(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Keeps overwriting the result on the way up, so the last enabled canvas found is the topmost
    // one.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
    return root;
}

Canvas* Canvas::drawingCanvas() const {
    // Starts at this object and skips canvases that neither override sorting nor are root. When
    // this canvas is disabled, one above it may be returned; with no match at all, it falls back
    // to itself.
    for (Transform* t = transform(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t->gameObject());
        if (!c) continue;
        if (c->overrideSorting || c->isRootCanvas()) return c;
    }
    return const_cast<Canvas*>(this);
}

int Canvas::effectiveSortingLayer() const {
    return drawingCanvas()->sortingLayer;
}
int Canvas::effectiveSortingOrder() const {
    return drawingCanvas()->sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // A world space root ignores any scaler on its object.
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    if (auto* s = root->gameObject()->GetComponent<CanvasScaler>(); s && s->enabled())
        return s->ScaleFor(ScreenSize());
    return 1;
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Only overlay mode gives null; the other modes fall back to the main camera, so callers can
    // use null as the test for overlay.
    return root->worldCamera ? root->worldCamera : &Camera::main();
}

Affine2 Canvas::WorldToPixels(Vec2 output) const {
    // In overlay mode only y flips: with an output 1920 high, world y 100 becomes pixel y 1820.
    if (const Camera* cam = eventCamera()) return cam->WorldToPixels(output);
    // Overlay: world is screen pixels with y up.
    return {1, 0, 0, -1, 0, output.y};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const Camera* cam = eventCamera();
    return cam ? cam->ScreenToWorldPoint(screen, ScreenSize()) : screen;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const Camera* cam = eventCamera();
    return cam ? cam->WorldToScreenPoint(world, ScreenSize()) : world;
}

void Canvas::UpdatePlacement() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    auto* rt = rectTransform();
    if (!rt) return;
    Vec2 screen = ScreenSize();
    float s = scaleFactor();
    // Guards the division below against a zero or negative scale.
    if (s <= 0) s = 1;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // Size times scale must cover the screen: at 2160x3840 with s = 2 the rect is 1080x1920 units,
    // and the overlay scale of 2 brings it back to 2160x3840.
    rt->sizeDelta = screen / s;
    rt->SetLocalRotation(0);
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        rt->SetLocalScale(s);
        rt->SetPosition(screen * 0.5f);
    } else {
        // Not null here, since overlay mode was handled above and this canvas is its own root.
        const Camera* cam = eventCamera();
        // The view is 2 * orthographicSize high. With size 5, s = 2 and a screen 3840 high, the
        // scale is 20/3840, and 1920 units span 10 world units.
        rt->SetLocalScale(2 * cam->orthographicSize * s / screen.y);
        rt->SetPosition(cam->position);
    }
}

void Canvas::ForceUpdateCanvases() {
    // Roots are placed first so that the pending layout works with the current screen size.
    for (Canvas* c : AllCanvases()) c->UpdatePlacement();
    LayoutRebuilder::RebuildPending();
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Warning("Canvas on " + gameObject()->name() + " needs a RectTransform");
    EnsureUiHooks();
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    AllCanvases().push_back(this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    std::erase(AllCanvases(), this);
}

void Canvas::Draw(DrawContext& ctx) {
    // A nested canvas without its own sorting returns here, otherwise its subtree would be drawn
    // twice.
    if (!rectTransform() || drawingCanvas() != this) return;
    Affine2 toPixels = WorldToPixels(ctx.output());
    // The bottom entry is the whole output, so clips_.back() is valid throughout the walk.
    clips_.clear();
    clips_.push_back({0, 0, ctx.output().x, ctx.output().y});
    float alpha = 1;
    // Only groups above this object are counted here; DrawTree applies the ones on the object
    // itself.
    if (Transform* p = transform()->parent()) alpha = CanvasGroup::AlphaInHierarchy(p->gameObject());
    Placement above = transform()->parent() ? PlaceFromRoot(*transform()->parent()) : Placement{};
    DrawTree(ctx, transform(), alpha, toPixels, above);
}

bool IsOverridingCanvasObject(const GameObject* go) {
    for (Canvas* c : AllCanvases())
        if (c->gameObject() == go && c->drawingCanvas() == c) return true;
    return false;
}

void Canvas::DrawTree(DrawContext& ctx, Transform* t, float alpha, const Affine2& toPixels,
                      const Placement& parent) {
    GameObject* go = t->gameObject();
    // The object's own flag is enough during the walk, because an inactive parent already ends it
    // for its children.
    if (!go->activeSelf()) return;
    // A nested canvas that sorts itself draws its own subtree.
    if (t != transform() && IsOverridingCanvasObject(go)) return;
    // Kept from before this object's groups change alpha, for the second pass through the cache
    // below.
    const float alphaAbove = alpha;
    Placement here = PlaceChild(*t, parent);
    RectMask2D* mask = nullptr;
    CachedLayer* cached = nullptr;
    Graphic* graphics[8];
    int graphicCount = 0;
    for (auto& c : go->components()) {
        auto* ui = FastCast<UiBehaviour>(c.get());
        if (!ui || !ui->enabled()) continue;
        switch (ui->role()) {
            case UiRole::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(ui);
                // A group that ignores its parents replaces the inherited alpha: with 0.5 from
                // above and 0.4 here the result is 0.4 instead of 0.2.
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
                break;
            }
            case UiRole::RectMask:
                mask = static_cast<RectMask2D*>(ui);
                break;
            case UiRole::CachedLayer:
                cached = static_cast<CachedLayer*>(ui);
                break;
            case UiRole::Graphic:
                // The fixed array avoids an allocation per object; enabled graphics past the
                // eighth are not drawn.
                if (graphicCount < 8) graphics[graphicCount++] = static_cast<Graphic*>(ui);
                break;
            default:
                break;
        }
    }
    // The subtree goes through its cache once; a cached layer inside another draws plainly.
    if (cached && !caching_) {
        // Marks the walk as caching, so the nested call for this same object skips this branch
        // instead of recursing forever.
        caching_ = t;
        // Starts this object again with the values from above it. Passing the updated alpha would
        // apply its groups twice, turning 0.5 into 0.25.
        cached->cache.Draw(ctx, [&](DrawContext& c) { DrawTree(c, t, alphaAbove, toPixels, parent); });
        caching_ = nullptr;
        return;
    }
    if (alpha > 0 && !(mask && !mask->showsOwnGraphic())) {
        GraphicDrawArgs args{toPixels, here, alpha, clips_.back(), &scratch_};
        for (int i = 0; i < graphicCount; ++i) graphics[i]->DrawGraphic(ctx, args);
    }
    if (mask) {
        const Rect& r = here.rect;
        // Padding runs left, bottom, right, top: {10, 5, 10, 5} turns a 200x100 rect into 180x90,
        // moved by (10, 5).
        Rect inner{r.x + mask->padding[0], r.y + mask->padding[1],
                   r.width - mask->padding[0] - mask->padding[2],
                   r.height - mask->padding[1] - mask->padding[3]};
        Rect px = PixelBounds(toPixels * here.localToWorld, inner);
        // clips_ keeps the running intersection that graphics get in their arguments, while the
        // context has its own clip stack. Both are pushed here and popped after the children, so
        // they stay in step.
        clips_.push_back(clips_.back().Intersect(px));
        ctx.PushClip(px);
    }
    // Walk on at alpha 0: a group below may ignore its parents.
    const auto& kids = t->children();
    for (size_t i = 0; i < kids.size(); ++i) DrawTree(ctx, kids[i], alpha, toPixels, here);
    if (mask) {
        ctx.PopClip();
        clips_.pop_back();
    }
}

}  // namespace engine::ui
