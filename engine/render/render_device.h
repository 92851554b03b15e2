// Drawing backends: triangles with a texture, colour and clip, in output pixels (y down).
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/io/texture.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// One vertex in output pixels, with colour and texture coordinates in [0, 1].
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

/// A place to draw: a window, an off-screen surface, or nothing at all.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// Output size in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    /// Restricts drawing to a pixel rectangle (x, y from the top-left); null clears the clip.
    virtual void SetClip(const Rect* pixels) = 0;
    /// Draws indexed triangles; texture may be null for flat colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    virtual void EndFrame() = 0;
    /// Copies the last finished frame into a new texture; null when the device cannot.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    /// The GPU lost what was uploaded (SDL_RENDER_DEVICE_RESET, e.g. an Android context loss): every
    /// texture uploads again at its next draw.
    virtual void DropUploads() {}

    /// Draw calls and triangles of the current frame.
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws through an SDL renderer (a window's, or a software renderer on a surface).
std::unique_ptr<RenderDevice> CreateSdlRenderDevice(SDL_Renderer* renderer);
/// A software renderer on an off-screen surface: real pixels without a window (tests, screenshots).
std::unique_ptr<RenderDevice> CreateSoftwareRenderDevice(int width, int height);
/// Counts draws and keeps nothing: headless runs and benchmarks.
std::unique_ptr<RenderDevice> CreateNullRenderDevice(int width, int height);

}  // namespace engine
