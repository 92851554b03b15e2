/*
 * Draws a label by laying out its string, rendering the glyph runs into one texture and emitting
 * textured quads. DrawGraphic drives three cached stages in a fixed order: layout() breaks the
 * text into lines and runs, EnsureTexture packs the run pictures, and EnsureBaked composes shadow
 * or outline layers into a single picture when there are any. Each stage compares its inputs with
 * those of its last run, and layoutVersion_ and renderCount_ carry a change on to the next. Runs,
 * slots, trims and ascents share one index. Local space has y up, pictures have y down.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine::ui {
namespace {
// Rendering scales snap to steps of 2^(1/8) (about 9 %), so a scale tween re-renders a few times,
// not every frame, and the drawn text is never more than 4.5 % off its crisp size.
float QuantizeScale(float s) {
    // The floor keeps zero and negative scales away from log2. A scale of 1.3 gives log2 of about
    // 0.379, rounds to 3/8 and becomes about 1.297.
    if (s <= 1e-4f) return 1e-4f;
    return std::exp2(std::round(std::log2(s) * 8) / 8);
}
}  // namespace

void Text::SetText(std::string_view t) {
    // Setting the same text again must not dirty the layout, so a caller can do it every frame at
    // little cost.
    if (t == text_) return;
    text_.assign(t);
    SetLayoutDirty();
}

void Text::FillSettings(TextSettings& s) const {
    s.primaryFace.assign(font);
    s.bold = fontStyle == FontStyle::Bold;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
}

const TextLayoutResult& Text::layout() {
    FillSettings(settings_);
    Rect r = LocalRect();
    Vec2 box{r.width, r.height};
    // Inputs are compared by value, so fields written directly are noticed here without a setter
    // having to invalidate anything.
    if (layoutValid_ && box == layoutBox_ && text_ == layoutText_ && settings_ == layoutSettings_)
        return layout_;
    LayoutText(text_, settings_, box, layout_);
    layoutText_.assign(text_);
    layoutSettings_ = settings_;
    layoutBox_ = box;
    layoutValid_ = true;
    // EnsureTexture compares this number instead of the text and settings, so a new layout must
    // advance it or the old glyphs would stay.
    ++layoutVersion_;
    return layout_;
}

void Text::LateUpdate() {
    // Font, size or spacing set directly as fields: tell the layout above once.
    FillSettings(settings_);
    if (!(settings_ == markedSettings_)) {
        // Remembered before marking, so one change dirties the layout once and not on later
        // frames.
        markedSettings_ = settings_;
        SetLayoutDirty();
    }
}

float Text::preferredWidth() const {
    // Called for its side effect: it refreshes prefSize_, so one measurement serves both width and
    // height.
    const_cast<Text*>(this)->preferredHeight();
    return prefSize_.x;
}

float Text::preferredHeight() const {
    TextSettings s;
    FillSettings(s);
    auto* rt = rectTransform();
    float wrap = rt ? rt->size().x : 0;
    // The rectangle's height is not part of the key, so a parent that applies the preferred height
    // does not cause another measurement.
    if (!prefValid_ || prefWrap_ != wrap || prefText_ != text_ || !(prefSettings_ == s)) {
        prefSize_ = MeasureText(text_, s, wrap);
        prefText_ = text_;
        prefSettings_ = s;
        prefWrap_ = wrap;
        prefValid_ = true;
    }
    return prefSize_.y;
}

Vec2 Text::LineOrigin(int i) const {
    Rect r = LocalRect();
    const TextLine& line = layout_.lines[size_t(i)];
    // Alignment values count through a 3 by 3 grid, row by row from the top left: 5 gives column 2
    // and row 1, which is right and middle.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width;
    // Finds the top of the whole block, from which the line's baseline is measured downwards.
    // Centred on y = 0, a block 40 high has its top at 20, and a baseline of 15 puts the origin at
    // y = 5.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + layout_.height * 0.5f : r.y + layout_.height;
    return {x, top - line.baseline};  // baseline point of the line's start
}

Rect Text::BlockRect() const {
    if (layout_.lines.empty()) return {};
    float x0 = 1e30f, x1 = -1e30f;
    for (int i = 0; i < int(layout_.lines.size()); ++i) {
        Vec2 o = LineOrigin(i);
        x0 = std::min(x0, o.x);
        x1 = std::max(x1, o.x + layout_.lines[size_t(i)].width);
    }
    // Padded by half a line: tall marks and descenders reach past the line boxes.
    float top = LineOrigin(0).y + layout_.ascent, pad = layout_.lineHeight * 0.5f;
    // With a line height of 20 the pad is 10, so a block 100 wide and 40 high becomes 120 by 60.
    return {x0 - pad, top - layout_.height - pad, std::max(0.0f, x1 - x0) + 2 * pad,
            layout_.height + 2 * pad};
}

void Text::EnsureTexture(float scale, int maxSide) {
    if (glyphs_ && texturedVersion_ == layoutVersion_ && texturedScale_ == scale && texturedLimit_ == maxSide)
        return;
    const int px = std::clamp(int(std::lround(float(layout_.fontSize) * scale)), 1, 512);
    // Kept between calls to reuse its memory. A null entry means the run has no picture to copy.
    thread_local std::vector<SDL_Surface*> surfaces;
    surfaces.assign(layout_.runs.size(), nullptr);
    // A slot of zero width marks a run that is not drawn; EnsureBaked, RunRect's callers and the
    // mesh code rely on that.
    runSlots_.assign(layout_.runs.size(), Rect{});
    runTrim_.assign(layout_.runs.size(), Vec2{});
    runAscent_.assign(layout_.runs.size(), 0);
    // Pack run pictures, trimmed to their coverage, in rows no wider than kMaxRow pixels (GPU
    // texture limits), 1 px apart. Past the device's limit the picture is cut: a run wider than a
    // row keeps its left part, and the first run that does not fit below ends it, so the lines
    // that fit draw (a picture the GPU refused would draw as solid blocks).
    constexpr int kMaxRow = 2048;
    // A maxSide of zero or less means no device limit is known, leaving kMaxRow for the width and
    // no cap on the height.
    const int rowLimit = maxSide > 0 ? std::min(kMaxRow, maxSide) : kMaxRow;
    const int heightLimit = maxSide > 0 ? maxSide : std::numeric_limits<int>::max();
    bool full = false, cut = false;
    // Starting at 1 leaves a blank pixel along the left and top edges, matching the gaps between
    // runs.
    int texW = 1, texH = 1, x = 1, rowH = 0;
    for (size_t k = 0; k < layout_.runs.size(); ++k) {
        const TextRun& run = layout_.runs[k];
        TTF_Font* f = Fonts::At(run.face, px);
        if (!f) continue;
        runAscent_[k] = float(TTF_FontAscent(f));
        if (run.text.find_first_not_of(" \t") == std::string::npos) continue;  // blanks draw nothing
        if (full) continue;                                                    // cut at the limit
        Fonts::SetScriptFor(f, run.text);
        // Rendered in white so that only the coverage matters; colour comes later from the quad or
        // the composed picture.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            Log::Warning(std::string("Text: glyphs could not be rendered: ") + TTF_GetError());
            continue;
        }
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb != s) SDL_FreeSurface(s);
        if (!argb) continue;
        // The line box around the glyphs is mostly empty: keep only covered rows and columns.
        int x0 = argb->w, y0 = argb->h, x1 = 0, y1 = 0;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int c = 0; c < argb->w; ++c)
                if (row[c] >> 24) {
                    // The bounds start inverted, so a picture with no covered pixel leaves them
                    // crossed and is dropped below.
                    x0 = std::min(x0, c);
                    x1 = std::max(x1, c + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
        }
        SDL_UnlockSurface(argb);
        if (x1 <= x0 || y1 <= y0) {
            SDL_FreeSurface(argb);
            continue;
        }
        int w = x1 - x0, h = y1 - y0;
        // A run that starts a row is not wrapped, since a fresh row would be no wider. With a
        // limit of 2048, a run 100 wide at x = 2000 needs 2101 and moves down.
        const bool wrap = x > 1 && x + w + 1 > rowLimit;
        const int top = wrap ? texH + rowH + 1 : texH;
        // Tested against the row the run would land in, before texH moves, so a run that does not
        // fit leaves the packing as it was.
        full = full || top + h + 1 > heightLimit;
        if (!full && wrap) {
            texH = top;
            x = 1;
            rowH = 0;
        }
        if (full || x + w + 1 > rowLimit) cut = true;
        // Leaves room for the closing gap: at x = 1 with a limit of 2048, a run 3000 wide is cut
        // to 2046 and the row ends at exactly 2048.
        w = std::min(w, rowLimit - 1 - x);
        if (full || w <= 0) {
            SDL_FreeSurface(argb);
            continue;
        }
        surfaces[k] = argb;
        runSlots_[k] = {float(x), float(texH), float(w), float(h)};
        runTrim_[k] = {float(x0), float(y0)};
        x += w + 1;
        rowH = std::max(rowH, h);
        texW = std::max(texW, x);
    }
    texH += rowH + 1;
    if (!glyphs_ || glyphs_->width() != texW || glyphs_->height() != texH) {
        glyphs_ = std::make_shared<Texture>(texW, texH);
        glyphs_->name = "text";
    } else {
        // A reused texture still holds the previous glyphs, which would show in the gaps and
        // wherever slots have moved.
        std::fill(glyphs_->pixels(), glyphs_->pixels() + size_t(texW) * size_t(texH) * 4, uint8_t(0));
    }
    uint8_t* dst = glyphs_->pixels();
    for (size_t k = 0; k < surfaces.size(); ++k) {
        SDL_Surface* argb = surfaces[k];
        if (!argb) continue;
        SDL_LockSurface(argb);
        int ox = int(runSlots_[k].x), oy = int(runSlots_[k].y);
        int tx = int(runTrim_[k].x), ty = int(runTrim_[k].y);
        for (int y = 0; y < int(runSlots_[k].height); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                (y + ty) * argb->pitch) +
                              tx;
            // The texture has four bytes per pixel and rows texW wide, while the surface's rows
            // are stepped by its own pitch.
            uint8_t* out = dst + (size_t(oy + y) * size_t(texW) + size_t(ox)) * 4;
            for (int c = 0; c < int(runSlots_[k].width); ++c) {
                out[c * 4 + 0] = out[c * 4 + 1] = out[c * 4 + 2] = 255;
                out[c * 4 + 3] = uint8_t(row[c] >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    // The surfaces are freed by now, so no dangling pointers may stay in the reused vector.
    surfaces.clear();
    glyphs_->Apply();
    // Warned about once per label, since a change of scale renders again and would repeat the
    // message.
    if (cut && !cutLogged_) {
        cutLogged_ = true;
        Log::Warning("Text '" + gameObject()->name() +
                     "': its glyphs need a texture larger than the device's limit of " +
                     std::to_string(maxSide) + " pixels; what does not fit is cut");
    }
    texturedVersion_ = layoutVersion_;
    texturedScale_ = scale;
    texturedLimit_ = maxSide;
    // Tells EnsureBaked that the glyph picture has changed, even if colour, box and effect have
    // not.
    ++renderCount_;
}

Rect Text::RunRect(int line, int k) const {
    float inv = 1 / texturedScale_;
    const Rect& slot = runSlots_[size_t(k)];
    Vec2 o = LineOrigin(line);
    // Converts picture pixels back to local units. At scale 2, an ascent of 40 with 10 rows
    // trimmed puts the top 15 above the baseline, and a slot 20 high covers 10 units.
    float top = o.y + (runAscent_[size_t(k)] - runTrim_[size_t(k)].y) * inv;
    float left = o.x + layout_.runs[size_t(k)].x + runTrim_[size_t(k)].x * inv;
    return {left, top - slot.height * inv, slot.width * inv, slot.height * inv};
}

void Text::EnsureBaked() {
    // Alpha is left out of the key, so fading a label does not compose its picture again; the mesh
    // applies the fade.
    Color rgb{color.r, color.g, color.b, 1};
    Rect box = LocalRect();
    if (baked_ && bakedRender_ == renderCount_ && bakedColor_ == rgb && bakedBox_ == box &&
        effect_ == bakedEffect_)
        return;
    // Pieces and layer offsets in picture pixels (y down) of the label's local space.
    const float s = texturedScale_;
    pieces_.clear();
    // Pieces sit on whole picture pixels; the picture keeps the first one's fraction of a pixel.
    bool first = true;
    float fx = 0, fy = 0;
    for (int i = 0; i < int(layout_.lines.size()); ++i) {
        const TextLine& line = layout_.lines[size_t(i)];
        for (int k = line.firstRun; k < line.firstRun + line.runCount; ++k) {
            const Rect& slot = runSlots_[size_t(k)];
            if (slot.width <= 0) continue;
            const TextRun& run = layout_.runs[size_t(k)];
            Rect r = RunRect(i, k);
            Color fill = run.hasColor ? run.color : rgb;
            // The rectangle's top edge becomes the smaller y, because the picture's y axis points
            // down.
            float px = r.x * s, py = -r.yMax() * s;
            if (first) {
                // With a first piece at 20.6 the fraction is 0.6, and a later one at 31.2 lands on
                // round(30.6) = 31. The fraction is added back when bakedRect_ is built.
                fx = px - std::floor(px);
                fy = py - std::floor(py);
                first = false;
            }
            pieces_.push_back({int(slot.x), int(slot.y), int(slot.width), int(slot.height),
                               int(std::lround(px - fx)), int(std::lround(py - fy)), fill});
        }
    }
    pixelLayers_.assign(effect_.begin(), effect_.end());
    for (TextEffectLayer& l : pixelLayers_)
        l.offset = {float(std::lround(l.offset.x * s)), float(std::lround(-l.offset.y * s))};
    int ox = 0, oy = 0;
    // The old picture is offered for reuse only if it was composed here. Otherwise texture_ is the
    // glyph texture itself, and composing into it would overwrite the source.
    std::shared_ptr<Texture> picture = baked_ ? texture_ : nullptr;
    baked_ = ComposeTextEffect(*glyphs_, pieces_, pixelLayers_, picture, ox, oy, texturedLimit_);
    // On failure DrawGraphic falls back to the plain glyph texture, with the modifiers marked as
    // not baked.
    if (!baked_) return;
    texture_ = picture;
    // The inverse of the mapping above: at scale 2, a left edge of -3 with a fraction of 0.6 gives
    // -1.2. The y term negates the picture's lower edge to get the rectangle's bottom.
    bakedRect_ = {(float(ox) + fx) / s, -(float(oy + texture_->height()) + fy) / s,
                  float(texture_->width()) / s, float(texture_->height()) / s};
    bakedRender_ = renderCount_;
    bakedColor_ = rgb;
    bakedBox_ = box;
    bakedEffect_ = effect_;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    if (!texture_ || texturedScale_ <= 0) return;
    if (baked_) {
        // Colours are in the picture; the tint only fades it.
        mesh.AddRect(bakedRect_, {0, 0, 1, 1}, {1, 1, 1, color.a});
        return;
    }
    float tw = float(texture_->width()), th = float(texture_->height());
    for (int i = 0; i < int(layout_.lines.size()); ++i) {
        const TextLine& line = layout_.lines[size_t(i)];
        for (int k = line.firstRun; k < line.firstRun + line.runCount; ++k) {
            const Rect& slot = runSlots_[size_t(k)];
            if (slot.width <= 0) continue;
            const TextRun& run = layout_.runs[size_t(k)];
            Color c = color;
            // A run's own colour replaces the label's, but its alpha is still multiplied, so
            // fading the label fades coloured runs too.
            if (run.hasColor) c = {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
            mesh.AddRect(RunRect(i, k), {slot.x / tw, slot.y / th, slot.width / tw, slot.height / th}, c);
        }
    }
}

void Text::DrawGraphic(DrawContext& ctx, GraphicDrawArgs& args) {
    DrawScope scope(*this, args.placement.rect);
    const TextLayoutResult& l = layout();
    if (l.runs.empty()) return;
    Affine2 m = args.worldToPixels * args.placement.localToWorld;
    // Tested before any glyphs are rendered, so a label outside the clip costs no texture work.
    if (!Visible(m, BlockRect(), args.clip)) return;
    // The scale is the length in pixels of one local unit along y, so stretching the label
    // sideways alone does not render it again.
    EnsureTexture(QuantizeScale(m.ApplyVector({0, 1}).Length()), ctx.device().maxTextureSize);
    // Shadow and Outline on a label go into its picture instead of copies of its quads.
    EnabledModifiers(modifierScratch_);
    if (CollectTextEffect(modifierScratch_, effect_))
        EnsureBaked();
    else
        baked_ = false;
    // OnPopulateMesh reads texture_ and baked_ together, so both must be settled before the mesh
    // is built.
    if (!baked_) texture_ = glyphs_;
    modifiersBaked_ = baked_;
    BuildMesh(mesh_);
    const Texture* tex = texture_.get();
    if (material && material->effect) tex = material->effect->ReplaceTexture(*material, texture_);
    Submit(ctx, args, mesh_, tex);
}

}  // namespace engine::ui
