// Canvas: the root of a UI tree. It places its root rect (screen overlay, camera, world), draws its
// subtree in hierarchy order as one renderer, and maps screen points to world points and back.
//
// World units: in overlay mode world == screen pixels (y up from the bottom-left). In camera mode
// the canvas sits at the camera's position and is scaled so its height spans the camera's view
// (10 world units for orthographic size 5): at the reference height 1920 a canvas unit is 10/1920
// world units, so physics bodies on UI objects see the same world positions as everything else.
#pragma once
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class Graphic;
struct Placement;

/// True when go carries a canvas that draws (and is ray cast) on its own.
bool IsOverridingCanvasObject(const GameObject* go);

/// Where a canvas draws.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// A UI root (or a nested canvas that overrides sorting). Draws through the render system.
class Canvas : public Renderer {
public:
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Camera of camera and world modes; null means Camera::main().
    Camera* worldCamera = nullptr;
    /// Kept for prefabs; a 2D canvas has no depth, so it is ignored.
    float planeDistance = 100;
    /// A nested canvas with its own sortingLayer/sortingOrder; otherwise it draws with its parent.
    bool overrideSorting = false;

    /// True when no enabled canvas is above this one.
    bool isRootCanvas() const;
    /// The top canvas of this tree (itself when root).
    Canvas* rootCanvas() const;
    /// The canvas that draws this one's subtree: itself when root or overriding sorting.
    Canvas* drawingCanvas() const;
    /// Sorting used for drawing and ray casts (the root's unless overriding).
    int effectiveSortingLayer() const;
    int effectiveSortingOrder() const;
    /// Canvas units to screen pixels (the scaler's result; 1 without a scaler).
    float scaleFactor() const;

    /// The camera ray casts and conversions use: null in overlay mode.
    const Camera* eventCamera() const;
    /// World to output pixels (y down) for drawing.
    Affine2 WorldToPixels(Vec2 output) const;
    /// Screen point (pixels, y up) to world point, and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    /// Sizes and places the root rect for the current screen (root canvases in screen modes).
    void UpdatePlacement();
    /// Every enabled canvas, in enable order.
    static const std::vector<Canvas*>& all();
    /// Places every root canvas and runs pending layout now (after building UI in code).
    static void ForceUpdateCanvases();

    void Draw(DrawContext& ctx) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawTree(DrawContext& ctx, Transform* t, float alpha, const Affine2& toPixels,
                  const Placement& parent);
    std::vector<Vertex> scratch_;
    Transform* caching_ = nullptr;  // the cached layer being drawn into its cache
    std::vector<Rect> clips_;
};

/// Optional on a canvas object: disabling it stops ray casts into that canvas (every canvas is
/// ray cast without one).
class GraphicRaycaster : public UiBehaviour {
public:
    const char* TypeName() const override { return "GraphicRaycaster"; }
};

/// Output size in pixels of the render device (1080x1920 when there is none).
Vec2 ScreenSize();

}  // namespace engine::ui
