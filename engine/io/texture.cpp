/*
 * Holds pixels in memory and tracks which of them a renderer still has to upload. Writing pixels
 * marks nothing by itself: Apply must follow, which widens the pending rectangle and takes a new
 * version number. Sprite caches the visible bounds of its nine-slice cells under that version, so
 * a skipped Apply leaves both the uploaded copy and those bounds stale.
 */
#include "engine/io/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Counts from 1 across all textures, so the 0 that empty caches start with never matches a real
// version. Atomic, so textures made on different threads still get different numbers.
uint64_t NextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

// Sizes below 1 become 1, so there is always a pixel to point at. Pixels start as transparent
// black, and the whole area is pending for the first upload.
Texture::Texture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(size_t(width_) * height_ * 4, 0),
      version_(NextVersion()),
      dirty_{0, 0, width_, height_} {}

void Texture::Apply() {
    version_ = NextVersion();
    dirty_ = {0, 0, width_, height_};
}

void Texture::Apply(RectInt r) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, width_), y1 = std::min(r.y + r.height, height_);
    // A rectangle wholly outside the texture keeps the version, so it triggers no upload.
    if (x1 <= x0 || y1 <= y0) return;
    if (dirty_.empty()) {
        dirty_ = {x0, y0, x1 - x0, y1 - y0};
    } else {
        // Far edges are taken before x and y move, since they depend on the old ones. Pending
        // {0,0,10,10} joined with {20,5,4,4} gives {0,0,24,10}.
        const int dx1 = std::max(dirty_.x + dirty_.width, x1), dy1 = std::max(dirty_.y + dirty_.height, y1);
        dirty_.x = std::min(dirty_.x, x0);
        dirty_.y = std::min(dirty_.y, y0);
        dirty_.width = dx1 - dirty_.x;
        dirty_.height = dy1 - dirty_.y;
    }
    version_ = NextVersion();
}

Texture::~Texture() {
    if (gpu.handle && gpu.release) gpu.release(gpu.handle, gpu.owner);
}

uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    // Red ends up in the top byte: opaque red reads as 0xFF0000FF. Outside the texture the result
    // is 0, the same as transparent black.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Texture::SetPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

RectInt VisibleBounds(const Texture& texture, RectInt area) {
    const int ax0 = std::max(area.x, 0), ay0 = std::max(area.y, 0);
    const int ax1 = std::min(area.x + area.width, texture.width()),
              ay1 = std::min(area.y + area.height, texture.height());
    // Starts inside out, so the first visible row sets all four edges, and x1 < x0 at the end
    // means nothing was visible.
    int x0 = ax1, x1 = ax0 - 1, y0 = ay1, y1 = ay0 - 1;
    for (int y = ay0; y < ay1; ++y) {
        const uint8_t* alpha = texture.pixels() + (size_t(y) * texture.width()) * 4 + 3;
        int first = ax0;
        while (first < ax1 && alpha[first * 4] == 0) ++first;
        if (first == ax1) continue;
        // Needs no lower bound: the pixel at first is visible and stops the loop.
        int last = ax1 - 1;
        while (alpha[last * 4] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < x0) return {};
    // One visible pixel at (3,4) in an 8x8 area gives {2,3,3,3}; at a corner the margin is cut to
    // the area.
    x0 = std::max(x0 - 1, ax0);
    y0 = std::max(y0 - 1, ay0);
    x1 = std::min(x1 + 1, ax1 - 1);
    y1 = std::min(y1 + 1, ay1 - 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Rect Sprite::Cell(int cell) const {
    if (cell < 0 || cell > 8) return rect;
    // Texture rows run down: the top border comes first.
    const float xs[4] = {rect.x, rect.x + border[0], rect.xMax() - border[2], rect.xMax()};
    // For a 30x30 rect at 0,0 with border {4,6,8,10}, xs is 0,4,22,30 and ys is 0,10,24,30, so
    // cell 5 (column 2, row 1) is {22,10,8,14}.
    const float ys[4] = {rect.y, rect.y + border[3], rect.yMax() - border[1], rect.yMax()};
    const int c = cell % 3, r = cell / 3;
    return {xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]};
}

RectInt Sprite::VisiblePart(int cell) const {
    if (!texture || cell < 0 || cell > 9) return {};
    VisibleCache& v = visible_;
    const bool same = v.texture == texture.get() && v.version == texture->version() && v.rect == rect &&
                      std::equal(border, border + 4, v.border);
    // Any change to texture, version, rect or border forgets all ten results; they are then worked
    // out again one by one as asked for.
    if (!same) {
        v.texture = texture.get();
        v.version = texture->version();
        v.rect = rect;
        std::copy(border, border + 4, v.border);
        std::fill(v.known, v.known + 10, false);
    }
    if (!v.known[cell]) {
        const Rect r = Cell(cell);
        // Rounds outward so partly covered pixels count: x from 1.5 to 4.2 becomes 1 to 5.
        const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
        const RectInt whole{x0, y0, int(std::ceil(r.xMax())) - x0, int(std::ceil(r.yMax())) - y0};
        v.cells[cell] = whole.empty() ? RectInt{} : VisibleBounds(*texture, whole);
        v.known[cell] = true;
    }
    return v.cells[cell];
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // The size is read before the pointer is moved away; texture must not be null.
    s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

}  // namespace engine
