/*
 * Edits a string of code points: UTF-8 is decoded on the way in and encoded on the way out, so the
 * caret and anchor are plain character indices. SetText rebuilds the string through Validate one
 * character at a time, and Type sends each decoded character through the same check before
 * InsertOne stores it. Both indices stay within 0 and the length after every edit, which lets the
 * erase and insert calls use them unchecked.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// Malformed input is dropped, not replaced. For the bytes C3 A9 the lead gives 3 and the next byte
// adds six bits: 3 * 64 + 0x29 = 0xE9.
std::u32string TextEdit::Decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the string
    // never regrows.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80)
            cp = c;
        else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i;
            continue;
        }  // stray continuation byte: skip it
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test must come first, or a sequence cut off at the end would read past
            // the view.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {  // truncated sequence: drop the lead byte and resync
            // Only the lead byte is skipped, so what follows is still decoded: C3 41 yields 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The thresholds pick the shortest form that holds the value; each later byte carries six bits.
// 0x20AC becomes E2 82 AC.
std::string TextEdit::Encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Returns ch unchanged or 0. pos must lie within 0 and text.size(), and text must already be
// without any selection that ch would replace.
char32_t TextEdit::Validate(ContentType type, const std::u32string& text, int pos, char32_t ch) {
    // Every field is single-line: control characters never enter.
    if (ch < 0x20 || ch == 0x7F) return 0;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return ch;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            bool leadingMinus = !text.empty() && text[0] == U'-';
            // Nothing may go in front of an existing minus: in "-5" a digit is refused at 0 and
            // accepted at 1.
            bool caretBeforeMinus = pos == 0 && leadingMinus;
            if (IsDigit(ch)) return caretBeforeMinus ? 0 : ch;
            if (ch == U'-') return pos == 0 && !leadingMinus ? ch : 0;
            if (type == ContentType::DecimalNumber && ch == U'.')
                return !caretBeforeMinus && text.find(U'.') == std::u32string::npos ? ch : 0;
            return 0;
        }
        case ContentType::EmailAddress: {
            if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
            if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            if (kEmailSpecials.find(ch) != std::u32string_view::npos) return ch;
            if (ch == U'.') {
                // The new dot lands between two characters, so both neighbours count. In "a.b"
                // position 1 is refused for the next one and position 2 for the previous one.
                bool prevDot = pos > 0 && text[size_t(pos) - 1] == U'.';
                bool nextDot = pos < int(text.size()) && text[size_t(pos)] == U'.';
                return prevDot || nextDot ? 0 : ch;
            }
            return 0;
        }
    }
    return 0;
}

std::string TextEdit::text() const {
    return Encode(chars_);
}

void TextEdit::SetText(std::string_view utf8) {
    std::u32string in = Decode(utf8);
    chars_.clear();
    // Each character is judged against those already accepted, so an integer field turns "1-2"
    // into "12". Refused characters do not use up the limit.
    for (char32_t c : in) {
        if (characterLimit > 0 && int(chars_.size()) >= characterLimit) break;
        if (char32_t v = Validate(contentType, chars_, int(chars_.size()), c)) chars_.push_back(v);
    }
    // The indices keep their place where the new text is long enough, so a selection can survive.
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
    ++revision_;
}

void TextEdit::SetCaret(int index, bool extend) {
    caret_ = std::clamp(index, 0, length());
    if (!extend) anchor_ = caret_;
}

void TextEdit::SelectAll() {
    anchor_ = 0;
    caret_ = length();
}

bool TextEdit::DeleteSelection() {
    if (!hasSelection()) return false;
    // The anchor may lie on either side of the caret, so the range is ordered first.
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    chars_.erase(size_t(a), size_t(b - a));
    caret_ = anchor_ = a;
    ++revision_;
    return true;
}

// Inserts at the caret without looking at the selection, so Type removes that beforehand. Caret
// and anchor both end up after the new character.
bool TextEdit::InsertOne(char32_t ch) {
    if (characterLimit > 0 && length() >= characterLimit) return false;
    char32_t v = Validate(contentType, chars_, caret_, ch);
    if (!v) return false;
    chars_.insert(chars_.begin() + caret_, v);
    anchor_ = ++caret_;
    ++revision_;
    return true;
}

bool TextEdit::Type(std::string_view utf8) {
    bool changed = false;
    for (char32_t c : Decode(utf8)) {
        // A refused character leaves the selection in place, so a wrong key does not erase it.
        if (hasSelection()) {
            // The check runs on a copy without the selection, as the text will be after the
            // deletion. With all of "-5" selected a typed '-' is accepted, though the full text
            // would refuse it.
            std::u32string rest = chars_;
            int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
            rest.erase(size_t(a), size_t(b - a));
            if (!Validate(contentType, rest, a, c)) continue;
            // Deleting before inserting frees room under the limit, so a full field can be
            // overtyped.
            changed |= DeleteSelection();
        }
        changed |= InsertOne(c);
    }
    return changed;
}

bool TextEdit::Backspace() {
    if (DeleteSelection()) return true;
    if (caret_ == 0) return false;
    chars_.erase(size_t(caret_) - 1, 1);
    // No selection is left here, so moving both indices together keeps it that way.
    anchor_ = --caret_;
    ++revision_;
    return true;
}

bool TextEdit::Delete() {
    if (DeleteSelection()) return true;
    if (caret_ >= length()) return false;
    chars_.erase(size_t(caret_), 1);
    ++revision_;
    return true;
}

std::string TextEdit::DisplayText(char32_t mask) const {
    return DisplayPrefix(length(), mask);
}

std::string TextEdit::DisplayPrefix(int n, char32_t mask) const {
    n = std::clamp(n, 0, length());
    // A password yields n mask characters and none of its own; one per code point keeps prefix
    // lengths in step with caret positions.
    if (contentType != ContentType::Password) return Encode(std::u32string_view(chars_).substr(0, size_t(n)));
    return Encode(std::u32string(size_t(n), mask));
}

}  // namespace engine::ui
