/*
 * Compares UrlEncode and BuildQuery with exact expected strings.
 */
#include "engine/net/url_encode.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(UrlEncode, EncodesEverythingButUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding works on bytes: one Chinese character gives three escapes, one for each UTF-8 byte.
    // The explicit length of 3 keeps the text from ending at its zero byte.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"k=v&x?y/z#", "k%3Dv%26x%3Fy%2Fz%23"},
        {"+%", "%2B%25"},
        {"币", "%E5%B8%81"},
        {std::string("a\0b", 3), "a%00b"},
        {"\"}\n", "%22%7D%0A"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

TEST(UrlEncode, BuildQueryKeepsOrderAndEncodesKeysAndValues) {
    EXPECT_EQ(BuildQuery({}), "");
    EXPECT_EQ(BuildQuery({{"b", "x"}, {"a", "1"}}), "b=x&a=1");
    // The ampersand inside the value becomes %26, so it does not start another pair.
    EXPECT_EQ(BuildQuery({{"code", "a&admin=1"}, {"名", "v w"}}), "code=a%26admin%3D1&%E5%90%8D=v%20w");
    EXPECT_EQ(BuildQuery({{"empty", ""}}), "empty=");
}

}  // namespace
}  // namespace engine::net
