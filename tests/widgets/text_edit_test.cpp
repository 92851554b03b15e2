#include <gtest/gtest.h>

#include "engine/ui/text_edit.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Types each key of `keys` into a fresh edit of the given type; '<' stands for Backspace.
std::string TypeKeys(ContentType type, std::string_view keys, int limit = 0) {
    TextEdit e;
    e.contentType = type;
    e.characterLimit = limit;
    for (char c : keys) {
        if (c == '<')
            e.Backspace();
        else
            e.Type(std::string(1, c));
    }
    return e.text();
}

struct TypingCase {
    ContentType type;
    const char* keys;
    const char* expected;
    int limit = 0;
};

TEST(TextEditTest, ContentTypesFilterTypedCharacters) {
    const TypingCase cases[] = {
        {ContentType::Standard, "Hello, world!", "Hello, world!"},
        {ContentType::IntegerNumber, "12a3", "123"},
        {ContentType::IntegerNumber, "-12", "-12"},
        {ContentType::IntegerNumber, "1-2", "12"},  // minus only at the front
        {ContentType::IntegerNumber, "--5", "-5"},  // only one minus
        {ContentType::IntegerNumber, "3.5", "35"},  // no decimal point
        {ContentType::IntegerNumber, " 30 ", "30"},
        {ContentType::DecimalNumber, "3.1.4", "3.14"},  // one decimal point
        {ContentType::DecimalNumber, "-0.5x", "-0.5"},
        {ContentType::EmailAddress, "a b@c@d.com", "ab@cd.com"},  // no blank, one '@'
        {ContentType::EmailAddress, "a..b", "a.b"},               // no double dot
        {ContentType::EmailAddress, "first+tag@mail.co", "first+tag@mail.co"},
        {ContentType::Password, "s3cret!", "s3cret!"},
        {ContentType::Standard, "abcdef", "abcd", 4},  // character limit
        {ContentType::IntegerNumber, "12<<-7", "-7"},  // backspace frees the front again
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeKeys(c.type, c.keys, c.limit), c.expected)
            << "keys " << c.keys << " type " << int(c.type);
}

TEST(TextEditTest, SetTextValidatesAndCutsAtTheLimit) {
    TextEdit e;
    e.contentType = ContentType::IntegerNumber;
    e.characterLimit = 3;
    e.SetText("3a1b42");
    EXPECT_EQ(e.text(), "314");
    e.SetText("-\n9");  // control characters never enter a single-line field
    EXPECT_EQ(e.text(), "-9");
}

TEST(TextEditTest, CaretMovesByCharacterNotByte) {
    TextEdit e;
    e.SetText("héllo");
    EXPECT_EQ(e.length(), 5);
    e.SetCaret(2);
    e.Backspace();  // removes the two-byte é as one character
    EXPECT_EQ(e.text(), "hllo");
    e.Type("中");
    EXPECT_EQ(e.text(), "h中llo");
    EXPECT_EQ(e.caret(), 2);
    e.SetCaret(e.length());
    e.Delete();  // nothing after the caret
    EXPECT_EQ(e.text(), "h中llo");
}

TEST(TextEditTest, TypingReplacesTheSelectionOnlyWithAnAcceptedCharacter) {
    TextEdit e;
    e.contentType = ContentType::IntegerNumber;
    e.SetText("42");
    e.SelectAll();
    e.Type("x");  // refused: the selection stays
    EXPECT_EQ(e.text(), "42");
    EXPECT_TRUE(e.hasSelection());
    e.Type("7");
    EXPECT_EQ(e.text(), "7");
    EXPECT_FALSE(e.hasSelection());
}

TEST(TextEditTest, PasswordDisplayIsMasked) {
    TextEdit e;
    e.contentType = ContentType::Password;
    e.SetText("pa55");
    EXPECT_EQ(e.text(), "pa55");
    EXPECT_EQ(e.DisplayText(), "****");
    EXPECT_EQ(e.DisplayPrefix(2), "**");
}

TEST(TextEditTest, BrokenUtf8IsDroppedNotCrashing) {
    EXPECT_EQ(TextEdit::Decode("a\xC3"), U"a");  // truncated sequence
    EXPECT_EQ(TextEdit::Decode("\x80"
                               "b"),
              U"b");  // stray continuation byte
    EXPECT_EQ(TextEdit::Encode(TextEdit::Decode("日本")), "日本");
}

}  // namespace
