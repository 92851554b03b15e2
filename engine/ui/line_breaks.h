// Line-break chances from ICU's line break iterator, so Thai, CJK and the rest wrap between words
// as their language does (Thai by dictionary, CJK between characters, others after blanks).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Sets the language whose line-breaking rules text layout follows (a locale name: "th", "zh", "ru").
void SetLineBreakLanguage(std::string_view locale);
/// The language set by SetLineBreakLanguage ("" for the root rules).
std::string LineBreakLanguage();
/// Marks the byte offsets of utf8 where a line may start: out[i] is 1 at a break chance before
/// byte i (never at 0). out gets utf8.size() + 1 entries; the end counts as a chance.
void FindLineBreaks(std::string_view utf8, std::vector<uint8_t>& out);
/// Marks the byte offsets of utf8 where a character as readers see it starts (a letter with its
/// marks, an emoji sequence, a flag): out[i] is 1 there and at the end. out gets utf8.size() + 1
/// entries. False, with out untouched, when ICU has no rules for it.
bool FindCharacterStarts(std::string_view utf8, std::vector<uint8_t>& out);

}  // namespace engine::ui
