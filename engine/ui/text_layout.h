// Text layout: styled spans -> font runs (per-glyph fallback) -> wrapped lines, measured with the
// fonts at a pixel size. The result is what Text draws and reports as its preferred size.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

/// Where a text block sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate drops lines below the rect (the first line is always kept).
enum class VerticalWrapMode { Truncate, Overflow };

/// Inputs of a layout.
struct TextSettings {
    std::string primaryFace = "DejaVuSans";
    bool bold = false;
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    bool operator==(const TextSettings&) const = default;
};

/// One piece of a line drawn with one face and style; x and width in layout units.
struct TextRun {
    std::string text;
    FaceId face = -1;
    bool bold = false;
    bool hasColor = false;
    Color color;
    float x = 0, width = 0;
};

/// One line: runs in order, its width (trailing blanks excluded) and baseline from the block top.
struct TextLine {
    int firstRun = 0, runCount = 0;
    float width = 0;
    float baseline = 0;
};

/// A laid-out text block in layout units (canvas units at the font size used).
struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    int fontSize = 0;        // size used (best fit may shrink it)
    float lineHeight = 0;    // font line skip times spacing
    float ascent = 0;        // of the primary face
    float width = 0;         // widest line
    float height = 0;        // lines times line height
    bool fits = true;        // everything fits the rect, no word cut
    bool brokeWord = false;  // a word wider than the line was cut between characters
    void Clear();
};

/// Lays out text inside a box of the given size (width used for wrapping, height for best fit
/// and truncation). Alignment offsets are not applied here.
void LayoutText(std::string_view text, const TextSettings& settings, Vec2 box, TextLayoutResult& out);
/// Unwrapped width and wrapped height of text at the settings' font size (preferred sizes).
Vec2 MeasureText(std::string_view text, const TextSettings& settings, float wrapWidth);

}  // namespace engine::ui
