/*
 * Avoids redrawing a layer whose draw calls have not changed. DrawThrough runs the caller's
 * drawing against a DrawRecording instead of the real device, then compares the result with the
 * recording last rendered into an offscreen target. Only a difference replays the recording into
 * that target; either way the target is then copied to the output. The drawing callback therefore
 * runs on every call, and what is saved is the device work.
 */
#include "engine/render/layer_cache.h"

#include <cstring>

namespace engine {

void DrawRecording::Reset(Vec2 size) {
    size_ = size;
    clipped_ = false;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawRecording::SetClip(const Rect* pixels) {
    clipped_ = pixels != nullptr;
    clip_ = pixels ? *pixels : Rect{};
}

// The offsets are taken before appending. After a batch of 4 vertices and 6 indices, the next
// starts at vertex 4 and index 6. The texture's version is stored too, so changed contents under
// the same pointer compare as different.
void DrawRecording::DrawGeometry(const Texture* texture, const Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0) return;
    Batch b{texture,
            texture ? texture->version() : 0,
            clipped_,
            clip_,
            int(vertices_.size()),
            nv,
            int(indices_.size()),
            idx ? ni : 0,
            idx != nullptr};
    vertices_.insert(vertices_.end(), v, v + nv);
    if (idx) indices_.insert(indices_.end(), idx, idx + ni);
    batches_.push_back(b);
}

bool DrawRecording::SameAs(const DrawRecording& o) const {
    // Vertex is plain floats: equal bytes are equal vertices.
    return size_ == o.size_ && batches_ == o.batches_ && indices_ == o.indices_ &&
           vertices_.size() == o.vertices_.size() &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
}

void DrawRecording::Replay(RenderDevice& device) const {
    for (const Batch& b : batches_) {
        device.SetClip(b.clipped ? &b.clip : nullptr);
        // Indices stay relative to their own batch, because the vertex pointer passed is already
        // moved to its first vertex.
        device.DrawGeometry(b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                            b.hasIndices ? indices_.data() + b.firstIndex : nullptr, b.indexCount);
    }
    // Leaves no clip behind for whatever the device draws next.
    device.SetClip(nullptr);
}

LayerCache::LayerCache() = default;

LayerCache::~LayerCache() = default;

void LayerCache::DrawThrough(DrawContext& ctx, void* fn, void (*call)(void*, DrawContext&)) {
    // Away from the start of a frame the layer is drawn directly, bypassing the cache.
    if (!ctx.AtFrameStart()) {
        call(fn, ctx);
        return;
    }
    RenderDevice& device = ctx.device();
    Vec2 size = ctx.output();
    int w = int(size.x), h = int(size.y);
    if (!target_ || device_ != &device || target_->width != w || target_->height != h ||
        device.TargetLost(*target_)) {
        target_.reset();
        target_ = device.CreateTarget(w, h);
        device_ = &device;
        // A new target holds nothing of the layer yet, so the next comparison must not count as a
        // match.
        valid_ = false;
    }
    // Without a target the layer is drawn directly, and the next call at a frame start tries again
    // to create one.
    if (!target_) {
        call(fn, ctx);
        return;
    }
    recording_.Reset(size);
    recording_.maxTextureSize = device.maxTextureSize;  // what is drawn into it reaches the device
    // Created once and bound to `recording_`, which is why that object is reset in place for each
    // call.
    if (!recorder_) recorder_ = std::make_unique<DrawContext>(recording_);
    recorder_->Begin(ctx.clearColor());
    recorder_->SetMatrix(ctx.matrix());
    call(fn, *recorder_);
    // Has to precede the comparison, or draws still held by the context would be missing from the
    // recording.
    recorder_->Flush();
    // The clear colour is compared separately because the recording does not contain it.
    if (!valid_ || !(ctx.clearColor() == clear_) || !recording_.SameAs(shown_)) {
        device.SetTarget(target_.get(), ctx.clearColor());
        recording_.Replay(device);
        device.SetTarget(nullptr, ctx.clearColor());
        ctx.AddSent(recorder_->stats(), recording_.lastTexture());
        shown_ = recording_;
        clear_ = ctx.clearColor();
        valid_ = true;
        ++renders_;
    }
    ctx.CopyTarget(*target_, {0, 0, float(w), float(h)});
}

}  // namespace engine
