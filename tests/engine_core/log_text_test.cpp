/*
 * Checks that text from outside is cut to a byte limit and its control characters escaped for the
 * log.
 */
#include "engine/core/log_text.h"

#include <gtest/gtest.h>

namespace {

// "币" takes three bytes, so a limit of 3 on "ab币" keeps two bytes and reports three left out.
TEST(LogExcerptTest, BoundsAndEscapesOutsideText) {
    struct Case {
        std::string text;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 100, "plain"},
        {"a\nb\r\tc", 100, "a\\nb\\r\\tc"},
        {std::string("\x1b[2J\x7f\x00z", 7), 100, "\\x1b[2J\\x7f\\x00z"},
        {"abcdef", 4, "abcd...[2 more bytes]"},
        {"ab币", 3, "ab...[3 more bytes]"},  // never half a character
        {"币币", 6, "币币"},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::LogExcerpt(c.text, c.limit), c.shown) << c.text;
}

}  // namespace
