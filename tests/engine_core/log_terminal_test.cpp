/*
 * Checks how colour tags in log messages are turned into terminal escape codes or stripped, and
 * that log subscribers receive the message with its tags intact.
 */
#include "engine/core/log_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

TEST(TerminalLogTextTest, ColourTagsBecomeTerminalColoursOrDisappear) {
    struct Case {
        std::string text;
        std::string coloured;
        std::string plain;
    };
    // 38;2;r;g;b sets a 24-bit text colour and 39 returns to the default one. In the nested case
    // the inner closing tag must bring red back, not the default.
    const std::string green = "\x1b[38;2;0;255;0m", red = "\x1b[38;2;255;0;0m", reset = "\x1b[39m";
    const Case cases[] = {
        {"<color=#00FF00>POST</color> /api", green + "POST" + reset + " /api", "POST /api"},
        {"<color=#FF0000AA>失败</color>", red + "失败" + reset, "失败"},
        {"<color=red>a<color=#00ff00>b</color>c</color>", red + "a" + green + "b" + red + "c" + reset, "abc"},
        {"<color=#00FF00>unclosed", green + "unclosed" + reset, "unclosed"},
        {"<color=#XYZ>kept</color> a<b", "<color=#XYZ>kept</color> a<b", "<color=#XYZ>kept</color> a<b"},
        {"no tags", "no tags", "no tags"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::TerminalLogText(c.text, true), c.coloured) << c.text;
        EXPECT_EQ(engine::TerminalLogText(c.text, false), c.plain) << c.text;
    }
}

TEST(TerminalLogTextTest, SubscribersStillGetTheMarkUp) {
    std::vector<std::string> seen;
    const engine::LogSubscription id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        seen.push_back(e.message);
        // The entry is stored before logging again, so the nested call finds size 2 and the
        // recursion stops there.
        if (seen.size() == 1) engine::Log::Info("nested");  // a listener that logs
    });
    engine::Log::Info("<color=#00FF00>ok</color>");
    engine::Log::Unsubscribe(id);
    engine::Log::Info("after");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "<color=#00FF00>ok</color>");
    EXPECT_EQ(seen[1], "nested");
}

}  // namespace
