/*
 * Checks conversion between UTF-8 and UTF-16. Well-formed pairs must convert exactly both ways;
 * malformed input must yield U+FFFD, which can't be turned back, so those cases run one way.
 */
#include "engine/platform/jni/utf16.h"

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

TEST(Utf16, ConvertsEveryPlaneBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"币值", u"币值"},
        {"ไทย", u"ไทย"},
        {"é", u"é"},
        {"🎉", u"\xD83C\xDF89"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // The rows fix how many replacements appear, not just that there are some: the cut-off E4 B8
    // gives two, while C0 AF and F4 90 80 80 give one each.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xE4\xB8", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;

    // EF BF BD is U+FFFD in UTF-8; the letter before the lone surrogate has to survive.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\xD83C", 2)), "a\xEF\xBF\xBD") << "lone high surrogate";
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDF89')), "\xEF\xBF\xBD") << "lone low surrogate";
}

}  // namespace
}  // namespace engine::platform
