// A picture of layers that rarely change: they are drawn into an off-screen target only when what
// they would send differs from the last time, and otherwise come back as one copy of the target.
#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace engine {

/// What a draw sent to a device, kept to compare with the next frame's and to send again.
class DrawRecording : public RenderDevice {
public:
    /// Forgets what was recorded; the recording's output has the given size.
    void Reset(Vec2 size);
    /// True when both sent the same triangles with the same textures, versions and clips.
    bool SameAs(const DrawRecording& other) const;
    /// Sends everything recorded to device, in order.
    void Replay(RenderDevice& device) const;
    /// The texture of the last batch (null when none or flat colour).
    const Texture* lastTexture() const { return batches_.empty() ? nullptr : batches_.back().texture; }

    Vec2 OutputSize() const override { return size_; }
    void BeginFrame(Color) override {}
    void SetClip(const Rect* pixels) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override {}
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }

private:
    struct Batch {
        const Texture* texture;
        uint64_t version;  // a texture painted since shows other pixels
        bool clipped;
        Rect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
        bool hasIndices;
        bool operator==(const Batch&) const = default;
    };
    Vec2 size_;
    bool clipped_ = false;
    Rect clip_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

/// Keeps the picture of what a draw function draws at the bottom of the frame.
class LayerCache {
public:
    LayerCache();
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;
    /// Draws what draw(DrawContext&) draws. At the start of a frame (the picture includes the
    /// cleared output) it comes from the cached target, drawn again only when the draw sends
    /// anything different (or the size, clear colour or device changed); anywhere else, or on a
    /// device without targets, it draws straight into ctx.
    template <class F>
    void Draw(DrawContext& ctx, F&& draw) {
        using Fn = std::remove_reference_t<F>;
        DrawThrough(ctx, &draw, [](void* f, DrawContext& c) { (*static_cast<Fn*>(f))(c); });
    }
    /// Times the target was drawn again (tests, diagnostics).
    int renders() const { return renders_; }
    /// Drops the picture: the next draw renders it again.
    void Invalidate() { valid_ = false; }

private:
    void DrawThrough(DrawContext& ctx, void* fn, void (*call)(void*, DrawContext&));
    DrawRecording recording_;  // this frame's
    DrawRecording shown_;      // what the target holds
    std::unique_ptr<DrawContext> recorder_;
    std::unique_ptr<RenderTarget> target_;
    RenderDevice* device_ = nullptr;
    Color clear_;
    bool valid_ = false;
    int renders_ = 0;
};

}  // namespace engine
