// Rich-text mark-up: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <i>, <size=N> and
// their closing tags. Unknown or malformed tags stay in the text as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// A piece of text with one style.
struct StyledSpan {
    std::string text;
    bool hasColor = false;  // false: the graphic's own colour
    Color color;
    bool bold = false;
};

/// Splits marked-up text into styled spans (adjacent spans of one style are merged). With
/// richText false the whole text is one plain span.
void ParseRichText(std::string_view text, bool richText, std::vector<StyledSpan>& out);
/// The text without mark-up (what a reader sees).
std::string StripRichText(std::string_view text);
/// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black,
/// yellow, cyan, magenta, grey/gray, orange, purple, lime, brown, silver, navy, teal, maroon, olive).
bool ParseRichColor(std::string_view value, Color& out);

}  // namespace engine::ui
