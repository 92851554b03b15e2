// Text effects: outline and shadow copies of a label's glyphs composed into the label's texture
// when its text changes, so a label draws one quad instead of one copy of its geometry per effect.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/texture.h"

namespace engine::ui {

class IMeshModifier;

/// One copy of the glyphs in a label's picture; layers are listed back to front.
struct TextEffectLayer {
    /// Offset in the label's local units (y up).
    Vec2 offset;
    /// Colour of a copy; the glyph layer draws in the text's own colours instead.
    Color color;
    bool glyphs = false;
    bool operator==(const TextEffectLayer&) const = default;
};

/// The layers that the Shadow and Outline modifiers (enabled, in component order) stack around
/// the glyphs, as their mesh copies would. False (and no layers) when any other modifier is
/// present or none at all: the label then draws plainly with its modifiers.
bool CollectTextEffect(const std::vector<IMeshModifier*>& modifiers, std::vector<TextEffectLayer>& layers);

/// A rectangle of a glyph atlas (white glyphs, alpha coverage) placed in the composed picture.
struct GlyphPiece {
    int sx = 0, sy = 0, width = 0, height = 0;  // in the atlas
    int x = 0, y = 0;                           // top-left in picture pixels (y down)
    Color fill;                                 // the glyph layer's colour for this piece
};

/// Composes the pieces under the layers (offsets already in pixels, y down) into out, which is
/// resized as needed. origin is the picture-pixel position of out's top-left texel. False when
/// the picture would be empty or too large (beyond maxSide pixels too, when that is not 0).
bool ComposeTextEffect(const Texture& atlas, const std::vector<GlyphPiece>& pieces,
                       const std::vector<TextEffectLayer>& pixelLayers, std::shared_ptr<Texture>& out,
                       int& originX, int& originY, int maxSide = 0);

}  // namespace engine::ui
