// Text: a label drawn with SDL_ttf. Lines are laid out in canvas units and rendered once into a
// texture at the output's pixel scale; a steady frame only re-emits the quads of that texture.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_effect.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

/// Bold draws with the bold face of the primary font.
enum class FontStyle { Normal, Bold };

/// A text label with alignment, wrapping, best fit, line spacing and rich-text colours.
class Text : public Graphic, public ILayoutElement {
public:
    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    /// Changes the text; the layout above is marked when it changed.
    void SetText(std::string_view text);

    /// Primary face name; the fallback chain follows it for missing glyphs.
    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    bool supportRichText = true;

    /// The current layout (rebuilt when text, settings or rect size changed).
    const TextLayoutResult& layout();
    /// Lines shown after wrapping and truncation.
    int lineCount() { return int(layout().lines.size()); }
    /// Font size after best fit.
    int cachedFontSize() { return layout().fontSize; }
    /// How many times the glyph texture has been rendered (tests check caching).
    int renderCount() const { return renderCount_; }
    /// True when the last draw had its Shadow and Outline baked into the texture (one quad).
    bool effectBaked() const { return baked_; }

    const std::shared_ptr<Texture>& mainTexture() const override { return texture_; }
    void OnPopulateMesh(UiMesh& mesh) override;
    void DrawGraphic(DrawContext& ctx, GraphicDrawArgs& args) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void LateUpdate() override;

private:
    /// Writes the current settings into s (reusing its storage).
    void FillSettings(TextSettings& s) const;
    /// Renders the runs of the layout into the glyph atlas at a pixel scale, cut to the device's
    /// texture limit (0: none).
    void EnsureTexture(float pixelScale, int maxTextureSize);
    /// Composes the glyphs with the effect layers into the drawn texture when anything changed.
    void EnsureBaked();
    /// Local rect of run k's glyphs (trimmed to their coverage) on line i.
    Rect RunRect(int line, int k) const;
    /// Top-left of line i's first run and the block's local bounds, after alignment.
    Vec2 LineOrigin(int line) const;
    Rect BlockRect() const;

    std::string text_;
    TextSettings settings_;        // scratch, refilled before each comparison
    TextSettings layoutSettings_;  // what layout_ was made with
    std::string layoutText_;
    Vec2 layoutBox_{-1, -1};
    bool layoutValid_ = false;
    uint64_t layoutVersion_ = 0;
    TextLayoutResult layout_;
    TextSettings markedSettings_;  // last settings the layout above was told about
    // Preferred sizes, cached per text, settings and wrap width.
    mutable std::string prefText_;
    mutable TextSettings prefSettings_;
    mutable float prefWrap_ = -1;
    mutable Vec2 prefSize_;
    mutable bool prefValid_ = false;
    // Glyph atlas: white glyphs, one packed slot per run trimmed to its coverage, rendered at
    // texturedScale_ pixels per unit; runTrim_ is where the slot sat in the run's full picture.
    std::shared_ptr<Texture> glyphs_;
    std::vector<Rect> runSlots_;
    std::vector<Vec2> runTrim_;
    std::vector<float> runAscent_;
    // What is drawn: the atlas, or the glyphs composed with their effect (one quad, bakedRect_).
    std::shared_ptr<Texture> texture_;
    std::vector<IMeshModifier*> modifierScratch_;
    std::vector<TextEffectLayer> effect_, bakedEffect_, pixelLayers_;
    std::vector<GlyphPiece> pieces_;
    Color bakedColor_;
    Rect bakedBox_, bakedRect_;
    int bakedRender_ = -1;
    bool baked_ = false;
    uint64_t texturedVersion_ = 0;
    float texturedScale_ = 0;
    int texturedLimit_ = 0;
    bool cutLogged_ = false;
    int renderCount_ = 0;
};

}  // namespace engine::ui
