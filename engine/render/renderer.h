// What draws: renderer components sorted by sorting layer and order, a camera, and a batching
// draw context that turns quads into as few device calls as possible.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/io/texture.h"
#include "engine/render/render_device.h"

namespace engine {

/// Named sorting layers, drawn in list order (later on top).
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    /// Index of a layer name; unknown names map to 0 ("Default").
    static int Index(std::string_view name);
    static const std::string& Name(int index);
};

/// The orthographic camera: world units to output pixels. size is half the visible height.
struct Camera {
    Vec2 position{0, 0};
    float orthographicSize = 5;
    Color background = Color::Hex(0x20243a);

    static Camera& main();
    /// World to pixel transform for an output of the given size.
    Affine2 WorldToPixels(Vec2 output) const;
    Vec2 WorldToScreenPoint(Vec2 world, Vec2 output) const;
    Vec2 ScreenToWorldPoint(Vec2 screen, Vec2 output) const;
};

/// What one frame's draw list asked of the device, counted before the device sees it.
struct RenderStats {
    /// Pixels covered by the triangles, each counted as often as it is drawn over (within the clip).
    double pixelsFilled = 0;
    /// Batches sent to the device.
    int drawCalls = 0;
    /// Batches whose texture differs from the batch before.
    int textureSwitches = 0;
    int triangles = 0;
};

/// Collects triangles and sends them to the device in batches of one texture and clip.
class DrawContext {
public:
    explicit DrawContext(RenderDevice& device);
    RenderDevice& device() { return device_; }
    Vec2 output() const { return output_; }

    /// Maps the coordinates given to Quad and Triangles into output pixels.
    void SetMatrix(const Affine2& toPixels) { matrix_ = toPixels; }
    const Affine2& matrix() const { return matrix_; }

    /// A textured quad; corners bottom-left, top-left, top-right, bottom-right; uv as a rect with y down.
    void Quad(const Texture* texture, const Vec2 corners[4], const Rect& uv, const Color& color);
    /// Arbitrary triangles in the current coordinates.
    void Triangles(const Texture* texture, const Vertex* vertices, int count, const int* indices,
                   int indexCount);
    /// Intersects the clip with a pixel rectangle (y down); PopClip restores.
    void PushClip(const Rect& pixels);
    void PopClip();
    bool ClipEmpty() const {
        return !clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0);
    }
    /// Sends what is batched.
    void Flush();
    /// Starts a frame whose output was cleared to `clear`.
    void Begin(Color clear = Color::Black());
    /// The colour the frame's output was cleared to.
    const Color& clearColor() const { return clear_; }
    /// True while nothing has been drawn this frame and no clip is pushed.
    bool AtFrameStart() const { return !sentAny_ && vertices_.empty() && clips_.empty(); }
    /// Copies an off-screen target over the pixel rectangle `to` (y down), counted as one draw.
    void CopyTarget(const RenderTarget& target, const Rect& to);
    /// Adds what another context sent to this frame's device (a target drawn again); `last` is the
    /// texture it sent last.
    void AddSent(const RenderStats& sent, const Texture* last);
    /// Counts since Begin.
    const RenderStats& stats() const { return stats_; }

private:
    void Use(const Texture* texture);
    /// Adds the pixel area of the triangles appended since index `from` to the counters.
    void CountFill(size_t from);
    /// Indices of the quad a b c d (in order around it), split for the rasteriser's fast path.
    void AddQuadIndices(int a, int b, int c, int d);
    RenderDevice& device_;
    Vec2 output_;
    Affine2 matrix_;
    const Texture* texture_ = nullptr;
    const void* lastSent_ = nullptr;  // a texture or a target
    Color clear_ = Color::Black();
    bool sentAny_ = false;
    RenderStats stats_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
};

/// A component that draws; it is listed for drawing while enabled on an active object.
class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::Index(name); }
    const std::string& sortingLayerName() const { return SortingLayers::Name(sortingLayer); }
    virtual void Draw(DrawContext& ctx) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint64_t sequence_ = 0;
};

/// Draws every listed renderer, sorted, once per frame.
class RenderSystem {
public:
    explicit RenderSystem(RenderDevice* device);
    ~RenderSystem();
    static RenderSystem* Get();
    RenderDevice* device() { return device_; }
    void SetDevice(RenderDevice* device) { device_ = device; }
    void Render();
    /// Writes the last drawn frame to a PNG file (off-screen devices).
    bool Screenshot(const std::string& path);
    /// Writes the next frame to a PNG file before it is presented (window devices).
    void RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

    void Add(Renderer* r);
    void Remove(Renderer* r);
    size_t count() const;
    /// Counters of the last rendered frame.
    const RenderStats& lastFrame() const { return lastFrame_; }

private:
    RenderDevice* device_;
    std::unique_ptr<DrawContext> ctx_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    uint64_t nextSequence_ = 1;
    bool removed_ = false;
    std::string pendingScreenshot_;
    RenderStats lastFrame_;
};

}  // namespace engine
