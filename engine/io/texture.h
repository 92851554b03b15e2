// CPU-side pictures: textures with writable RGBA pixels and sprites cut from them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A rectangle of whole pixels (x, y from the top-left); empty when either side is 0.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const RectInt&) const = default;
};

/// RGBA8 pixels kept on the CPU; the renderer uploads them again whenever version changes.
class Texture {
public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Row 0 is the top row; 4 bytes per pixel, R G B A.
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgba);
    /// Marks the pixels changed so the next draw re-uploads them.
    void Apply();
    /// Marks only this rectangle changed: the next draw uploads just the area changed since the
    /// last upload (painting views call it once per frame).
    void Apply(RectInt dirty);
    /// Changes with every Apply; never reused, not even by another texture, so a version names one
    /// state of one texture (caches keyed by texture address and version cannot mistake a new one).
    uint64_t version() const { return version_; }
    /// The area changed since the last upload (the whole texture after Apply()).
    RectInt dirtyRect() const { return dirty_; }
    /// A device uploaded the pixels: nothing is pending.
    void MarkUploaded() const { dirty_ = {}; }
    std::string name;

    /// The renderer's uploaded copy; released with the texture.
    struct GpuCopy {
        void* handle = nullptr;
        uint64_t version = 0;
        uint64_t owner = 0;  // the device generation that made the handle
        void (*release)(void* handle, uint64_t owner) = nullptr;
    };
    mutable GpuCopy gpu;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_;
    mutable RectInt dirty_;
};

/// The part of `area` worth drawing: the bounds of its pixels that are not fully transparent, one
/// pixel wider on each side (a filtered edge samples its neighbour), within `area` and the texture;
/// empty when nothing in it shows. A quad cut down to it draws exactly the same pixels.
RectInt VisibleBounds(const Texture& texture, RectInt area);

/// A picture to draw: a rectangle of a texture, with a pivot and nine-slice borders.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels, y down from the texture's top
    Vec2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels
    std::string name;
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    /// The rectangle of nine-slice cell `cell` (0..8 in rows from the top-left) in texture pixels;
    /// cell 9 is the whole sprite.
    Rect Cell(int cell) const;
    /// VisibleBounds of Cell(cell), worked out when first asked for each texture version.
    RectInt VisiblePart(int cell) const;
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

private:
    struct VisibleCache {
        const Texture* texture = nullptr;
        uint64_t version = 0;
        Rect rect;
        float border[4] = {0, 0, 0, 0};
        RectInt cells[10];
        bool known[10] = {};
    };
    mutable VisibleCache visible_;
};

}  // namespace engine
