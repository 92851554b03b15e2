// The editable text of an input field: code points, caret, selection, limit and character rules.
#pragma once
#include <string>
#include <string_view>

namespace engine::ui {

/// Which characters an input field accepts and how it shows them.
enum class ContentType {
    Standard,       // anything on one line
    IntegerNumber,  // digits and one leading minus
    DecimalNumber,  // digits, one leading minus, one decimal point
    EmailAddress,   // letters, digits, one '@', the address specials, no ".."
    Password,       // anything on one line, shown masked
};

/// Text being edited, kept as code points so the caret never splits a character.
class TextEdit {
public:
    ContentType contentType = ContentType::Standard;
    /// Maximum number of characters; 0 is unlimited.
    int characterLimit = 0;

    /// The text as UTF-8.
    std::string text() const;
    /// Replaces the text, dropping characters the content type refuses and cutting at the limit.
    void SetText(std::string_view utf8);
    int length() const { return int(chars_.size()); }
    /// Changes whenever the characters change (so a label is refreshed only then).
    unsigned revision() const { return revision_; }

    /// Caret as a character index; the selection runs between anchor and caret.
    int caret() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    void SetCaret(int index, bool extendSelection = false);
    void SelectAll();

    /// Types UTF-8 text at the caret (replacing the selection); returns true when the text changed.
    bool Type(std::string_view utf8);
    /// Deletes the selection or the character before the caret.
    bool Backspace();
    /// Deletes the selection or the character after the caret.
    bool Delete();

    /// What a label shows: the text, or one mask character per character for passwords.
    std::string DisplayText(char32_t mask = U'*') const;
    /// The first n characters of the display text (for placing the caret).
    std::string DisplayPrefix(int n, char32_t mask = U'*') const;

    /// The character that would be inserted at pos of text, or 0 when the content type refuses it.
    static char32_t Validate(ContentType type, const std::u32string& text, int pos, char32_t ch);

    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view chars);

private:
    bool DeleteSelection();
    bool InsertOne(char32_t ch);
    std::u32string chars_;
    int caret_ = 0;
    int anchor_ = 0;
    unsigned revision_ = 0;
};

}  // namespace engine::ui
