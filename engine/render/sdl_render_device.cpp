/*
 * Draws through SDL's renderer API, with a counting device beside it for runs without pixels. One
 * class serves both a caller's renderer and a software renderer on a surface it owns; whether
 * surface_ is set decides how a frame ends, how pixels are read and what the destructor frees.
 * Textures are uploaded when first drawn, and the handle, owner and version are kept on the
 * Texture itself. Generation numbers tie each handle to the device that made it, and a
 * process-wide set of live generations tells whether it may still be destroyed.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

// Devices alive now, by generation: a texture's upload belongs to one device and dies with it
// (SDL frees a renderer's textures with the renderer), while the CPU texture may live on in caches.
std::set<uint64_t>& LiveDevices() {
    static std::set<uint64_t> live;
    return live;
}
// Numbers are not reused, so a stale handle cannot match a newer device; starting at 1 keeps 0
// free for a target without an owner.
uint64_t gNextGeneration = 1;

// Installed as the release callback of textures, which may outlive the device. When the owner is
// gone the handle is left alone, as destroying it could free it twice.
void ReleaseSdlTexture(void* handle, uint64_t owner) {
    if (LiveDevices().count(owner)) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

// May outlive its device: the destructor goes through the same owner check as textures do.
struct SdlTarget : RenderTarget {
    SDL_Texture* texture = nullptr;
    uint64_t owner = 0;
    ~SdlTarget() override {
        if (texture) ReleaseSdlTexture(texture, owner);
    }
};

class SdlRenderDevice : public RenderDevice {
public:
    SdlRenderDevice(SDL_Renderer* r, SDL_Surface* ownedSurface)
        : renderer_(r), surface_(ownedSurface), generation_(gNextGeneration++) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        if (SDL_RendererInfo info{}; SDL_GetRendererInfo(r, &info) == 0) {
            const int w = info.max_texture_width, h = info.max_texture_height;
            // The smaller side is the limit when both are known, so 16384x8192 gives 8192. If one
            // is 0 the other is used, and two zeros leave 0, no limit.
            maxTextureSize = w > 0 && h > 0 ? std::min(w, h) : std::max(w, h);
        }
        LiveDevices().insert(generation_);
        generations_.push_back(generation_);
    }

    // A new generation: each texture sees an upload of another one and uploads anew, freeing the old
    // handle, which stays this renderer's until then.
    void DropUploads() override {
        // The old number stays live so that old handles can still be freed. Going from 3 to 4, a
        // texture owned by 3 no longer matches, is released at its next draw and uploads under 4;
        // targets made under 3 report as lost.
        generation_ = gNextGeneration++;
        LiveDevices().insert(generation_);
        generations_.push_back(generation_);
    }
    ~SdlRenderDevice() override {
        // All generations go before the renderer does, so textures released later skip their dead
        // handles.
        for (uint64_t g : generations_) LiveDevices().erase(g);
        // The software renderer draws into the surface and so is destroyed first. Without a
        // surface the renderer is the caller's and stays.
        if (surface_) {
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
        }
    }

    Vec2 OutputSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {float(w), float(h)};
    }

    void BeginFrame(Color c) override {
        drawCalls = triangles = 0;
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Channels must lie in 0 to 1, as they are converted without a clamp; the fraction is cut,
        // so 0.5 becomes 127.
        SDL_SetRenderDrawColor(renderer_, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255),
                               Uint8(c.a * 255));
        SDL_RenderClear(renderer_);
    }

    void SetClip(const Rect* r) override {
        if (!r) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // The position is cut to whole pixels and the size rounded: x 10.6 with width 20.5 gives x
        // 10 and width 21.
        SDL_Rect rect{int(r->x), int(r->y), int(r->width + 0.5f), int(r->height + 0.5f)};
        if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};  // empty clip: draw nothing
        SDL_RenderSetClipRect(renderer_, &rect);
    }

    void DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx, int ni) override {
        if (nv <= 0) return;
        // A texture that cannot be uploaded yields null, and SDL then draws the triangles in their
        // vertex colours alone.
        SDL_Texture* t = tex ? Upload(*tex) : nullptr;
        // A member used as scratch space, so its memory is reused from one draw to the next.
        verts_.resize(size_t(nv));
        for (int i = 0; i < nv; ++i) {
            const Vertex& s = v[i];
            verts_[i].position = {s.pos.x, s.pos.y};
            // Clamped first because a value outside a byte's range would not convert properly; the
            // added half rounds to nearest, so 0.5 becomes 128.
            verts_[i].color = {Uint8(Clamp01(s.color.r) * 255 + 0.5f), Uint8(Clamp01(s.color.g) * 255 + 0.5f),
                               Uint8(Clamp01(s.color.b) * 255 + 0.5f),
                               Uint8(Clamp01(s.color.a) * 255 + 0.5f)};
            verts_[i].tex_coord = {s.uv.x, s.uv.y};
        }
        SDL_RenderGeometry(renderer_, t, verts_.data(), nv, idx, ni);
        ++drawCalls;
        triangles += (idx ? ni : nv) / 3;
    }

    void EndFrame() override {
        // SDL queues its commands, and flushing makes them reach the surface; a window has to
        // present instead.
        if (surface_)
            SDL_RenderFlush(renderer_);
        else
            SDL_RenderPresent(renderer_);
    }

    std::unique_ptr<RenderTarget> CreateTarget(int w, int h) override {
        if (w <= 0 || h <= 0) return nullptr;
        SDL_RendererInfo info{};
        // Renderers without target support get null, which tells callers to draw straight to the
        // output.
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
            return nullptr;
        // The output's own format where the renderer can draw into it: the copy is then a plain one.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        Uint32 output = surface_ ? surface_->format->format
                                 : (SDL_RenderGetWindow(renderer_)
                                        ? SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_))
                                        : Uint32(SDL_PIXELFORMAT_UNKNOWN));
        // The output's format is taken only when the renderer lists it; otherwise ARGB8888 stays.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == output) format = output;
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            Log::Warning(std::string("render target: ") + SDL_GetError());
            return nullptr;
        }
        // No blending, so the copy replaces what lies below, alpha included; nearest sampling
        // keeps a copy at equal size exact.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        auto target = std::make_unique<SdlTarget>();
        target->texture = t;
        target->owner = generation_;
        target->width = w;
        target->height = h;
        return target;
    }

    void SetTarget(RenderTarget* target, Color c) override {
        // The cast is unchecked: the target must come from an SDL device, and its texture from
        // this renderer.
        SDL_SetRenderTarget(renderer_, target ? static_cast<SdlTarget*>(target)->texture : nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Going back to the output must not clear it, or what the frame has drawn there would be
        // lost.
        if (!target) return;
        SDL_SetRenderDrawColor(renderer_, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255),
                               Uint8(c.a * 255));
        SDL_RenderClear(renderer_);
    }

    void DrawTarget(const RenderTarget& target, const Rect& to) override {
        // Rounded to whole pixels, so that a target of the output's size is copied pixel for
        // pixel.
        const SDL_Rect dst{int(std::lround(to.x)), int(std::lround(to.y)), int(std::lround(to.width)),
                           int(std::lround(to.height))};
        SDL_RenderCopy(renderer_, static_cast<const SdlTarget&>(target).texture, nullptr, &dst);
        ++drawCalls;
        triangles += 2;
    }

    bool TargetLost(const RenderTarget& target) const override {
        // DropUploads changes the generation, which marks all earlier targets as lost without
        // keeping a list of them.
        return static_cast<const SdlTarget&>(target).owner != generation_;
    }

    std::shared_ptr<Texture> ReadPixels() override {
        Vec2 size = OutputSize();
        auto out = std::make_shared<Texture>(int(size.x), int(size.y));
        if (surface_) {
            SDL_RenderFlush(renderer_);
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            if (!rgba) return nullptr;
            // Copied row by row because a surface's pitch may be wider than its pixels, while the
            // texture's rows are packed.
            for (int y = 0; y < rgba->h; ++y)
                SDL_memcpy(out->pixels() + size_t(y) * rgba->w * 4,
                           static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                           size_t(rgba->w) * 4);
            SDL_FreeSurface(rgba);
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels(),
                                        out->width() * 4) != 0) {
            Log::Error(std::string("ReadPixels: ") + SDL_GetError());
            return nullptr;
        }
        // Output is opaque; keep alpha from confusing PNG viewers.
        for (int i = 0; i < out->width() * out->height(); ++i) out->pixels()[i * 4 + 3] = 255;
        return out;
    }

private:
    // Returns this device's copy of the texture, brought up to date, or null when none can be
    // made. An unchanged version returns at once, a changed one updates the existing handle, and a
    // missing or foreign handle leads to a new one.
    SDL_Texture* Upload(const Texture& tex) {
        auto* t = static_cast<SDL_Texture*>(tex.gpu.handle);
        if (t && tex.gpu.owner != generation_) {
            // Uploaded by another device: let that one free it (if it still lives) and upload anew.
            ReleaseSdlTexture(t, tex.gpu.owner);
            t = nullptr;
            tex.gpu.handle = nullptr;
        }
        if (t && tex.gpu.version == tex.version()) return t;
        // Remembered before creation, because a new SDL texture has undefined contents and needs
        // all its pixels whatever the dirty rectangle says.
        const bool fresh = !t;
        if (!t) {
            // Beyond the limit (one a test set, or the renderer's own) the upload fails as the GPU's would.
            if (maxTextureSize > 0 && (tex.width() > maxTextureSize || tex.height() > maxTextureSize))
                return nullptr;
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                  tex.height());
            if (!t) return nullptr;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            tex.gpu.handle = t;
            tex.gpu.owner = generation_;
            tex.gpu.release = ReleaseSdlTexture;
        }
        const RectInt d = tex.dirtyRect();
        if (!fresh && !d.empty() && (d.width < tex.width() || d.height < tex.height())) {
            // Only the area painted since the last upload.
            const SDL_Rect area{d.x, d.y, d.width, d.height};
            // The source starts at the area's first pixel, but the pitch stays that of the full
            // row: in a 256 wide texture an area at (10, 4) starts at byte (4 * 256 + 10) * 4 =
            // 4136 and steps 1024 bytes per row.
            SDL_UpdateTexture(t, &area, tex.pixels() + (size_t(d.y) * tex.width() + d.x) * 4,
                              tex.width() * 4);
        } else {
            SDL_UpdateTexture(t, nullptr, tex.pixels(), tex.width() * 4);
        }
        tex.MarkUploaded();
        // Recorded after the pixels went over, so the next draw of an unpainted texture takes the
        // early return.
        tex.gpu.version = tex.version();
        return t;
    }

    SDL_Renderer* renderer_;
    // Null when the renderer belongs to the caller.
    SDL_Surface* surface_;
    uint64_t generation_;
    std::vector<uint64_t> generations_;  // every generation this renderer has had
    std::vector<SDL_Vertex> verts_;
};

// Keeps the counters and the output size but no pixels. SetTarget and TargetLost stay the base
// versions, so its targets are never lost.
class NullRenderDevice : public RenderDevice {
public:
    NullRenderDevice(int w, int h) : size_{float(w), float(h)} {}
    Vec2 OutputSize() const override { return size_; }
    void BeginFrame(Color) override { drawCalls = triangles = 0; }
    void SetClip(const Rect*) override {}
    void DrawGeometry(const Texture*, const Vertex*, int nv, const int* idx, int ni) override {
        ++drawCalls;
        triangles += (idx ? ni : nv) / 3;
    }
    void EndFrame() override {}
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    // A bare target with a size is enough for code that caches into targets to take the same path
    // as on a real device.
    std::unique_ptr<RenderTarget> CreateTarget(int w, int h) override {
        auto t = std::make_unique<RenderTarget>();
        t->width = w;
        t->height = h;
        return t;
    }
    void DrawTarget(const RenderTarget&, const Rect&) override {
        ++drawCalls;
        triangles += 2;
    }

private:
    Vec2 size_;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateSdlRenderDevice(SDL_Renderer* renderer) {
    // The null surface leaves the renderer in the caller's hands; it must outlive the device.
    return std::make_unique<SdlRenderDevice>(renderer, nullptr);
}

std::unique_ptr<RenderDevice> CreateSoftwareRenderDevice(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        // No device exists yet to own the surface, so it is freed here; on success the device
        // takes both.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, s);
}

std::unique_ptr<RenderDevice> CreateNullRenderDevice(int width, int height) {
    return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace engine
