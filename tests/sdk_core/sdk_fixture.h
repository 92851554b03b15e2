// Shared fixture of the SDK core tests: an engine on the stepped clock with the SDK root object,
// a private data folder, a clean SDK state and the captured engine log.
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
#include "sdk/core/bridge/sdk_gaming.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames until done() holds; between frames it blocks on the web client (never sleeps)
    /// while requests are in flight. False when maxFrames ran out first.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 400);
    void Frames(int n);
    /// A logged-in state as the login leaves it (for tests of what runs after login).
    void SetLoggedIn(const std::string& accessToken = "token-0123456789",
                     const std::string& authorization = "auth-abcdefghij");
    /// Points the SDK at a server on 127.0.0.1.
    void UseServer(int port);

    /// Every captured engine log line, in order.
    std::vector<std::string> LogLines();
    /// The captured lines joined by newlines.
    std::string LogText();
    bool Logged(const std::string& part) { return LogText().find(part) != std::string::npos; }

    std::unique_ptr<engine::Engine> eng;
    sdk::SDKGaming* gaming = nullptr;
    std::filesystem::path dataDir;

private:
    engine::LogSubscription logSubscription_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace sdk_test
