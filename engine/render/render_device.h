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

/// An off-screen picture a device draws into and copies from; it belongs to the device that made it.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    int width = 0;
    int height = 0;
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

    /// An off-screen target of the given size; null when this device draws only to its output.
    virtual std::unique_ptr<RenderTarget> CreateTarget(int /*width*/, int /*height*/) { return nullptr; }
    /// Sends later draws into target, first cleared to `clear`; null sends them to the output again.
    /// The clip is reset either way.
    virtual void SetTarget(RenderTarget* /*target*/, Color /*clear*/) {}
    /// Copies a target's picture over the pixel rectangle `to` (y down), replacing what is there.
    virtual void DrawTarget(const RenderTarget& /*target*/, const Rect& /*to*/) {}
    /// True when the device lost a target's pixels (a device reset): it must be drawn again.
    virtual bool TargetLost(const RenderTarget& /*target*/) const { return false; }

    /// Largest texture width and height the device draws, in pixels (0: no limit); the SDL device
    /// starts with its renderer's, and tests lower it to play a smaller GPU.
    int maxTextureSize = 0;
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
