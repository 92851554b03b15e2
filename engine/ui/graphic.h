// Graphic: the base of everything a canvas draws (images, raw images, text). Geometry is built in
// the rect's local space into a reused mesh each draw, so changed fields never need a dirty flag.
#pragma once
#include <memory>
#include <vector>
#include "engine/tween/tween_targets.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/io/texture.h"
#include "engine/render/render_device.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class DrawContext;
struct Camera;
}  // namespace engine

namespace engine::ui {

class Canvas;

/// What the canvas walk hands a graphic to draw it.
struct GraphicDrawArgs {
    /// World to output pixels (y down).
    Affine2 worldToPixels;
    /// The graphic's rect and world matrix, computed by the walk.
    Placement placement;
    /// Product of the canvas group alphas above.
    float alpha = 1;
    /// Current clip in output pixels (y down); graphics wholly outside are skipped.
    Rect clip;
    /// Reused vertex buffer for alpha-scaled copies.
    std::vector<Vertex>* scratch = nullptr;
};

/// Triangles of one graphic in its RectTransform's local space (canvas units); uv y runs down.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    int AddVertex(Vec2 pos, Color color, Vec2 uv) {
        vertices.push_back({pos, color, uv});
        return int(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// A quad from a local rect and a uv rect (uv y down, so the rect's top edge gets uv.y).
    void AddRect(const Rect& r, const Rect& uv, Color color);
    /// Area covered by the triangles (tests and fill checks).
    float Area() const;
};

/// Changes a graphic's geometry after it is built (shadow, outline); on the graphic's object.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(const class Graphic& graphic, UiMesh& mesh) = 0;
};

/// Base of drawn UI components. Colour, raycast target and material are plain fields.
class Graphic : public UiBehaviour, public ITweenColor {
public:
    const char* TypeName() const override { return "Graphic"; }
    // Colour and fade tweens drive the tint.
    Color TweenColor() const override { return color; }
    void SetTweenColor(const Color& c) override { color = c; }
    UiRole role() const override { return UiRole::Graphic; }

    /// Tint multiplied into the geometry; its alpha fades the graphic.
    Color color = Color::White();
    /// Whether ray casts can hit this graphic.
    bool raycastTarget = true;
    /// Drawing material; null draws plainly. Its effect may reshape the geometry.
    std::shared_ptr<Material> material;

    /// The nearest enabled Canvas at or above this object, or null.
    Canvas* canvas() const;
    /// The texture the geometry samples (null: flat colour).
    virtual const std::shared_ptr<Texture>& mainTexture() const;
    /// Fills mesh (cleared by the caller) with the graphic's own geometry in local space.
    virtual void OnPopulateMesh(UiMesh& mesh);
    /// Builds the full geometry: own mesh, then mesh modifiers on the object, then the material.
    void BuildMesh(UiMesh& mesh);
    /// True when a world point hits the graphic's rect.
    bool Raycast(Vec2 worldPoint) const;
    /// True when a point in the rect's local space hits the graphic (ray casts call this after
    /// masks passed); rect is the graphic's rect.
    virtual bool RaycastLocal(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }
    /// The rect being drawn: the walk's value during a draw, otherwise the RectTransform's.
    Rect LocalRect() const;
    /// Marks the layout above this graphic for rebuild (its preferred size changed).
    void SetLayoutDirty();

    /// Forgets the cached list of mesh modifiers (modifiers call this when they come and go).
    void InvalidateMeshModifiers() { modifiersValid_ = false; }

    /// Draws the graphic (the canvas walk calls this).
    virtual void DrawGraphic(DrawContext& ctx, GraphicDrawArgs& args);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Marks the graphic as being drawn with the walk's rect for the scope's lifetime.
    class DrawScope {
    public:
        DrawScope(Graphic& g, const Rect& r) : g_(g) {
            g.drawRect_ = r;
            g.hasDrawRect_ = true;
        }
        ~DrawScope() { g_.hasDrawRect_ = false; }

    private:
        Graphic& g_;
    };
    /// Pixel bounds of local rect r under the draw matrix, and whether they touch the clip.
    static bool Visible(const Affine2& localToPixels, const Rect& local, const Rect& clip);
    /// Sends a built mesh to the context with the inherited alpha applied.
    void Submit(DrawContext& ctx, GraphicDrawArgs& args, const UiMesh& mesh, const Texture* texture) const;
    /// Own mesh cache, reused every draw.
    UiMesh mesh_;
    /// The enabled mesh modifiers on the object, in component order, into out.
    void EnabledModifiers(std::vector<IMeshModifier*>& out);
    /// Set by a graphic that draws its modifiers' effect itself: BuildMesh then leaves them out.
    bool modifiersBaked_ = false;

private:
    void FindModifiers();
    Rect drawRect_;
    bool hasDrawRect_ = false;
    std::vector<std::pair<Ref<Component>, IMeshModifier*>> modifiers_;
    bool modifiersValid_ = false;
};

/// Local-space uv mapping helper: point p of rect r onto uv rect (uv y down).
Vec2 MapUv(Vec2 p, const Rect& r, const Rect& uv);

}  // namespace engine::ui
