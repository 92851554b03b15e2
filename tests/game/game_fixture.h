// A headless engine on the stepped clock with a temporary data folder, the real resources and a
// record of every log line.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("br-game-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::Files::SetDataDir(root_.string());
        engine::Settings::Reload();
        engine::Log::SetEchoToStderr(false);
        sub_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e); });
        engine::Time::UseSteppedClock();
        engine_ = std::make_unique<engine::Engine>();
    }

    void TearDown() override {
        engine_.reset();
        engine::Log::Unsubscribe(sub_);
        engine::Settings::Reload();
        std::filesystem::remove_all(root_);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }

    /// Log lines that start with prefix.
    int CountLogsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (auto& e : logs) n += e.message.rfind(prefix, 0) == 0;
        return n;
    }
    int CountLogs(const std::string& text) const {
        int n = 0;
        for (auto& e : logs) n += e.message == text;
        return n;
    }

    std::vector<engine::LogEntry> logs;
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path root_;

private:
    engine::LogSubscription sub_ = 0;
};
