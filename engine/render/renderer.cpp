/*
 * Sorts the enabled renderers each frame and merges what they draw into batches for the device.
 * RenderSystem::Render opens the device frame, starts a DrawContext that it keeps between frames,
 * sets the camera matrix before each renderer's Draw, flushes the rest and ends the frame. In the
 * context, Quad and Triangles turn vertices into pixels on arrival and append them to one pending
 * batch, which must go out before the texture or the clip changes. Layer names, the main camera,
 * the current render system and the waiting renderers are process-wide statics.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"

namespace engine {
namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
RenderSystem* gRenderSystem = nullptr;
// Renderers enabled before a render system exists wait here.
std::vector<Renderer*>& Waiting() {
    static std::vector<Renderer*> w;
    return w;
}
}  // namespace

// Index 0 must be "Default", since Index and Name fall back to it: {"Back", "UI"} is stored as
// {"Default", "Back", "UI"}. Renderers keep their layer as a number, so replacing the list does
// not move those that were already assigned.
void SortingLayers::Set(std::vector<std::string> names) {
    if (names.empty() || names[0] != "Default") names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

int SortingLayers::Index(std::string_view name) {
    auto& n = LayerNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return int(i);
    return 0;
}

const std::string& SortingLayers::Name(int index) {
    auto& n = LayerNames();
    return index >= 0 && index < int(n.size()) ? n[index] : n[0];
}

Camera& Camera::main() {
    static Camera c;
    return c;
}

// The visible height of 2 * orthographicSize fills the output, so the size must not be zero. With
// an 800x600 output, size 5 and the camera at the origin, ppu is 60: world (0, 0) lands on pixel
// (400, 300) and (1, 1) on (460, 240), as y flips.
Affine2 Camera::WorldToPixels(Vec2 out) const {
    float ppu = out.y / (2 * orthographicSize);
    return {ppu, 0, 0, -ppu, out.x * 0.5f - position.x * ppu, out.y * 0.5f + position.y * ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, Vec2 out) const {
    // Screen points have y up from the bottom, as pointer positions do.
    Vec2 p = WorldToPixels(out).Apply(world);
    return {p.x, out.y - p.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 out) const {
    return WorldToPixels(out).Inverse().Apply({screen.x, out.y - screen.y});
}

DrawContext::DrawContext(RenderDevice& device) : device_(device), output_(device.OutputSize()) {
    // Room for 1024 quads of four vertices and six indices; clearing a batch keeps the capacity,
    // so later frames rarely allocate.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    clips_.reserve(16);
}

// Must run after the device's BeginFrame and with the same colour, because clearColor() reports it
// as what the output holds. The matrix is left alone, so the caller sets it before drawing.
void DrawContext::Begin(Color clear) {
    clear_ = clear;
    output_ = device_.OutputSize();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    texture_ = nullptr;
    lastSent_ = nullptr;
    sentAny_ = false;
    stats_ = {};
    device_.SetClip(nullptr);
}

void DrawContext::Use(const Texture* texture) {
    // The pending vertices belong to the old texture, and Flush sends with texture_, so they have
    // to leave before it changes. Null counts as a texture of its own here.
    if (texture != texture_ && !vertices_.empty()) Flush();
    texture_ = texture;
}

// Estimates the fill without rasterising. A 100x50 quad half outside the clip has two triangles of
// area 2500 in a box of 5000 with 2500 inside, so each adds 2500 * 2500 / 5000 = 1250, together
// the 2500 visible pixels.
void DrawContext::CountFill(size_t from) {
    Rect clip = clips_.empty() ? Rect{0, 0, output_.x, output_.y} : clips_.back();
    clip = clip.Intersect({0, 0, output_.x, output_.y});
    const Vertex* v = vertices_.data();
    for (size_t i = from; i + 2 < indices_.size(); i += 3) {
        Vec2 a = v[indices_[i]].pos, b = v[indices_[i + 1]].pos, c = v[indices_[i + 2]].pos;
        float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        if (area <= 0) continue;
        // Clipped by the share of the bounding box inside the clip (exact for upright quads).
        float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        float box = (x1 - x0) * (y1 - y0);
        float iw = std::min(x1, clip.xMax()) - std::max(x0, clip.x),
              ih = std::min(y1, clip.yMax()) - std::max(y0, clip.y);
        // A triangle wholly outside the clip is left out of both counters, though its indices
        // still go to the device.
        if (iw <= 0 || ih <= 0) continue;
        stats_.pixelsFilled += box > 0 ? double(area) * double(iw * ih) / double(box) : 0.0;
        ++stats_.triangles;
    }
}

void DrawContext::Flush() {
    if (vertices_.empty()) return;
    ++stats_.drawCalls;
    // sentAny_ is needed because a null lastSent_ can also mean that flat colour was sent; the
    // first batch is never a switch.
    if (sentAny_ && texture_ != lastSent_) ++stats_.textureSwitches;
    lastSent_ = texture_;
    sentAny_ = true;
    device_.DrawGeometry(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                         int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void DrawContext::CopyTarget(const RenderTarget& target, const Rect& to) {
    // Geometry batched earlier must reach the device first, or it would land on top of the copy.
    Flush();
    // The visible part only decides whether to copy and what to count; the device gets the whole
    // rectangle and applies its own clip.
    Rect visible = to.Intersect({0, 0, output_.x, output_.y});
    if (!clips_.empty()) visible = visible.Intersect(clips_.back());
    if (visible.width <= 0 || visible.height <= 0) return;
    ++stats_.drawCalls;
    if (sentAny_ && lastSent_ != &target) ++stats_.textureSwitches;
    lastSent_ = &target;
    sentAny_ = true;
    stats_.pixelsFilled += double(visible.width) * double(visible.height);
    stats_.triangles += 2;
    device_.DrawTarget(target, to);
}

void DrawContext::AddSent(const RenderStats& sent, const Texture* last) {
    if (sent.drawCalls <= 0) return;
    Flush();
    stats_.pixelsFilled += sent.pixelsFilled;
    stats_.drawCalls += sent.drawCalls;
    stats_.triangles += sent.triangles;
    // The added one is the change from this context's last batch to the other's first: 3 switches
    // inside the sent work count as 4 when something was sent before it.
    stats_.textureSwitches += sent.textureSwitches + (sentAny_ ? 1 : 0);
    lastSent_ = last;
    sentAny_ = true;
}

void DrawContext::Quad(const Texture* texture, const Vec2 c[4], const Rect& uv, const Color& color) {
    if (ClipEmpty() || color.a <= 0) return;
    Use(texture);
    // Taken after Use, which may flush and empty the vertex list; an earlier base would point past
    // the new batch.
    int base = int(vertices_.size());
    vertices_.push_back({matrix_.Apply(c[0]), color, {uv.x, uv.yMax()}});
    vertices_.push_back({matrix_.Apply(c[1]), color, {uv.x, uv.y}});
    vertices_.push_back({matrix_.Apply(c[2]), color, {uv.xMax(), uv.y}});
    vertices_.push_back({matrix_.Apply(c[3]), color, {uv.xMax(), uv.yMax()}});
    size_t from = indices_.size();
    AddQuadIndices(base, base + 1, base + 2, base + 3);
    CountFill(from);
}

void DrawContext::AddQuadIndices(int a, int b, int c, int d) {
    // Software rasterisers copy an axis-aligned quad as a rectangle only when it is split along
    // its top-left/bottom-right diagonal (in pixels, y down) and its uv grows the same way; a
    // mirrored or turned texture must stay triangles, so it gets the other diagonal.
    const Vertex* v = vertices_.data();
    Vec2 pa = v[a].pos, pb = v[b].pos, pc = v[c].pos, pd = v[d].pos;
    // Either a-b is a vertical side or a horizontal one. The comparisons are exact, so a slightly
    // turned quad keeps the default split.
    bool aligned = (pa.x == pb.x && pb.y == pc.y && pc.x == pd.x && pd.y == pa.y) ||
                   (pa.y == pb.y && pb.x == pc.x && pc.y == pd.y && pd.x == pa.x);
    bool splitBd = false;  // default split: a-c
    if (aligned) {
        // The corner at the top-left and its opposite; one of the two diagonals joins them.
        int corners[4] = {a, b, c, d};
        int tl = 0;
        for (int i = 1; i < 4; ++i)
            if (v[corners[i]].pos.x <= v[corners[tl]].pos.x && v[corners[i]].pos.y <= v[corners[tl]].pos.y)
                tl = i;
        // The corners run around the quad, so the opposite one is two steps on and the neighbours
        // are one and three steps on.
        int br = (tl + 2) % 4, side = (tl + 1) % 4;
        const Vertex &t = v[corners[tl]], &o = v[corners[br]];
        // uv must grow right and down from the top-left, and each side corner must take one
        // coordinate from either end (an upright, unturned picture).
        auto sideOk = [&](const Vertex& s) {
            return (s.pos.x == t.pos.x && s.uv.x == t.uv.x && s.uv.y == o.uv.y) ||
                   (s.pos.y == t.pos.y && s.uv.y == t.uv.y && s.uv.x == o.uv.x);
        };
        bool upright = t.uv.x <= o.uv.x && t.uv.y <= o.uv.y && sideOk(v[corners[side]]) &&
                       sideOk(v[corners[(tl + 3) % 4]]);
        bool tlOnBd = tl == 1 || tl == 3;
        // An upright picture takes the diagonal through its top-left, any other the opposite one.
        // For Quad's usual order the top-left is b (tl = 1): upright gives the b-d split, mirrored
        // gives a-c.
        splitBd = upright == tlOnBd;
    }
    if (splitBd) {
        const int q[6] = {b, c, d, b, d, a};
        indices_.insert(indices_.end(), q, q + 6);
    } else {
        const int q[6] = {a, b, c, a, c, d};
        indices_.insert(indices_.end(), q, q + 6);
    }
}

void DrawContext::Triangles(const Texture* texture, const Vertex* v, int count, const int* idx,
                            int indexCount) {
    // Nothing is batched when the clip is empty, so such calls do not break the current batch
    // either.
    if (ClipEmpty() || count <= 0) return;
    // Wholly transparent geometry (invisible ray-cast blockers) blends to nothing.
    bool visible = false;
    for (int i = 0; i < count && !visible; ++i) visible = v[i].color.a > 0;
    if (!visible) return;
    Use(texture);
    int base = int(vertices_.size());
    size_t from = indices_.size();
    vertices_.resize(size_t(base + count));
    Vertex* out = vertices_.data() + base;
    for (int i = 0; i < count; ++i) out[i] = {matrix_.Apply(v[i].pos), v[i].color, v[i].uv};
    // Without indices, each three vertices in a row form a triangle.
    if (!idx) {
        for (int i = 0; i < count; ++i) indices_.push_back(base + i);
        CountFill(from);
        return;
    }
    int i = 0;
    // Pairs written as quads (a b c, a c d) may be re-split; other triangles pass as they are.
    while (i + 3 <= indexCount) {
        const int* q = idx + i;
        // Matches 0 1 2, 0 2 3 and passes on corners 0, 1, 2, 3. The last test rejects 0 1 2, 0 2
        // 1, which is one triangle drawn twice and not a quad.
        if (i + 6 <= indexCount && q[3] == q[0] && q[4] == q[2] && q[1] != q[5]) {
            AddQuadIndices(base + q[0], base + q[1], base + q[2], base + q[5]);
            i += 6;
        } else {
            for (int k = 0; k < 3; ++k) indices_.push_back(base + q[k]);
            i += 3;
        }
    }
    for (; i < indexCount; ++i) indices_.push_back(base + idx[i]);
    CountFill(from);
}

void DrawContext::PushClip(const Rect& r) {
    // What is batched was meant for the old clip, so it goes out before the device learns the new
    // one. The device gets a pointer into clips_ that a later push may move, so it has to read it
    // during the call.
    Flush();
    Rect next = clips_.empty() ? r : clips_.back().Intersect(r);
    clips_.push_back(next);
    device_.SetClip(&clips_.back());
}

void DrawContext::PopClip() {
    // Sent while the inner clip still holds; then the enclosing clip returns, or none when the
    // stack is empty.
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    device_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::OnEnable() {
    if (gRenderSystem)
        gRenderSystem->Add(this);
    else
        Waiting().push_back(this);
}

void Renderer::OnDisable() {
    if (gRenderSystem) gRenderSystem->Remove(this);
    // A renderer disabled before a system exists must leave the waiting list too, or the next
    // system would draw it.
    std::erase(Waiting(), this);
}

RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {
    gRenderSystem = this;
    // Added in waiting order, so renderers equal in layer and order draw in the order they were
    // enabled.
    for (Renderer* r : Waiting()) Add(r);
    Waiting().clear();
    renderers_.reserve(256);
    sorted_.reserve(256);
}

RenderSystem::~RenderSystem() {
    if (gRenderSystem == this) gRenderSystem = nullptr;
    // Handed back to the waiting list, so that a system created later draws them again.
    for (Renderer* r : renderers_)
        if (r) Waiting().push_back(r);
}

RenderSystem* RenderSystem::Get() {
    return gRenderSystem;
}

void RenderSystem::Add(Renderer* r) {
    // A second Add changes nothing, including the sequence. A renderer removed and added again
    // gets a new number and draws last among its equals.
    if (std::find(renderers_.begin(), renderers_.end(), r) != renderers_.end()) return;
    r->sequence_ = nextSequence_++;
    renderers_.push_back(r);
}

// Only empties the slot, so the list does not shift; count and the destructor skip the holes until
// Render sweeps them.
void RenderSystem::Remove(Renderer* r) {
    auto it = std::find(renderers_.begin(), renderers_.end(), r);
    if (it != renderers_.end()) {
        *it = nullptr;
        removed_ = true;
    }
}

size_t RenderSystem::count() const {
    return size_t(
        std::count_if(renderers_.begin(), renderers_.end(), [](Renderer* r) { return r != nullptr; }));
}

void RenderSystem::Render() {
    if (!device_) return;
    // The holes must go before sorting, because the comparison dereferences each entry.
    if (removed_) {
        std::erase(renderers_, nullptr);
        removed_ = false;
    }
    sorted_.assign(renderers_.begin(), renderers_.end());
    std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so the sequence settles ties; without it equal renderers could
        // swap places between frames.
        return a->sequence_ < b->sequence_;
    });
    device_->BeginFrame(Camera::main().background);
    // A context holds its device by reference for life, so a device set since the last frame needs
    // a new one.
    if (!ctx_ || &ctx_->device() != device_) ctx_ = std::make_unique<DrawContext>(*device_);
    DrawContext& ctx = *ctx_;
    ctx.Begin(Camera::main().background);
    // Drawing must not destroy objects (the sorted list is not re-checked) nor move them through
    // public rect fields (placements are checked once per pass).
    TransformReadPass readPass;
    for (Renderer* r : sorted_) {
        // Set anew for each renderer, as the previous one may have left its own matrix.
        ctx.SetMatrix(Camera::main().WorldToPixels(ctx.output()));
        r->Draw(ctx);
    }
    ctx.Flush();
    lastFrame_ = ctx.stats();
    // Read before EndFrame, since a window's back buffer is not dependable once presented. The
    // path is cleared on failure as well, so a request is tried once.
    if (!pendingScreenshot_.empty()) {
        auto pixels = device_->ReadPixels();
        bool saved = pixels && SavePng(*pixels, pendingScreenshot_);
        if (saved)
            Log::Info("screenshot written to " + pendingScreenshot_);
        else
            Log::Error("screenshot failed: " + pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    device_->EndFrame();
}

bool RenderSystem::Screenshot(const std::string& path) {
    if (!device_) return false;
    auto pixels = device_->ReadPixels();
    if (!pixels) return false;
    return SavePng(*pixels, path);
}

}  // namespace engine
