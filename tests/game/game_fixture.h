// The game tests' bare-engine fixture: the shared headless fixture without an application (a
// temporary data folder, the stepped clock, the captured log, the one reset entry), with the
// log counts the game tests use.
#pragma once
#include <string>

#include "tests/support/headless_fixture.h"

class GameFixture : public test_support::HeadlessFixture {
protected:
    test_support::HeadlessOptions Options() const override {
        return {.dataFolderPrefix = "br-game", .application = false};
    }

    /// Runs n frames.
    void Step(int n = 1) { Frames(n); }
    /// Log lines that start with prefix.
    int CountLogsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : LogLines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    /// Log lines that are exactly text.
    int CountLogs(const std::string& text) const {
        int n = 0;
        for (const std::string& line : LogLines()) n += line == text;
        return n;
    }
};
