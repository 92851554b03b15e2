// The one headless test fixture: a private data folder, the stepped clock (a headless application
// or a bare engine), the captured engine log, a sandbox reward server on loopback when asked, and
// process-wide state put back through the one reset entry. Each test folder says what it wants in
// HeadlessOptions and derives its own small fixture for its domain.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sandbox/server.h"

namespace test_support {

/// What one test folder wants of the fixture.
struct HeadlessOptions {
    /// Start of the temporary data folder's name (the process id and test name follow).
    std::string dataFolderPrefix = "br-test";
    /// A headless application (540x960, stepped clock); false: a bare engine on the stepped clock.
    bool application = true;
    /// Real pixels for screenshots (slow in software); flow tests draw nothing.
    bool pixels = false;
    /// Installs what the tests use (component types, modules and their state resets); runs after
    /// the engine exists and after the process state was reset.
    std::function<void()> install{};
    /// Starts the sandbox reward server on 127.0.0.1 at set-up.
    bool sandbox = false;
    /// JSON merge patch over the sandbox's default config.
    std::string sandboxPatch{};
    /// The sandbox's clock (ms since the epoch); empty: the system clock.
    std::function<int64_t()> sandboxClock{};
};

/// Base of the headless fixtures.
class HeadlessFixture : public ::testing::Test {
protected:
    /// This folder's options.
    virtual HeadlessOptions Options() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    /// Runs frames until done() holds; while requests are in flight it waits on the web client's
    /// completions (never sleeps). False when maxFrames ran out first.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);
    /// Runs n frames.
    void Frames(int n);
    /// A press and release on the centre of a UI object's rect, one frame each, as a finger would.
    void Tap(engine::GameObject* target);
    /// Starts the sandbox (when the options did not); false with a test failure when it cannot.
    bool StartSandbox(const std::string& patch);
    /// The sandbox's base URL ("http://127.0.0.1:<port>"), empty while it is not running.
    std::string SandboxUrl() const;
    /// Requests the sandbox has logged for this path so far.
    int SandboxRequests(const std::string& path);

    /// Every captured engine log line, in order.
    std::vector<std::string> LogLines() const;
    /// The captured lines joined by newlines.
    std::string LogText() const;
    /// How many captured lines contain part.
    int CountLogged(const std::string& part) const;
    /// Whether the joined log text contains part (which may end in "\n" to match a line's end).
    bool Logged(const std::string& part) const { return LogText().find(part) != std::string::npos; }

    std::unique_ptr<engine::Application> app;  // with options.application
    std::unique_ptr<engine::Engine> eng;       // without it
    std::unique_ptr<sandbox::Server> server;
    /// The clock the sandbox starts with (from the options).
    std::function<int64_t()> sandboxClock_;
    std::filesystem::path dataDir;

private:
    engine::LogSubscription logSubscription_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    std::vector<std::string> serverLog_;
};

}  // namespace test_support
