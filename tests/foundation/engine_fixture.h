// A headless engine on the stepped clock (1/60 s per frame), a temporary data and resource folder,
// and a record of every log line.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "tests/support/data_dir/test_data_dir.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root_ = tests::TestDataDir("br-test");
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "res");
        engine::Files::SetDataDir((root_ / "data").string());
        engine::Resources::SetRoot((root_ / "res").string());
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

    /// Runs n whole frames.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }

    /// Writes a resource file (path relative to the resource folder, extension included).
    void WriteResource(const std::string& relative, const std::string& text) {
        auto p = root_ / "res" / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        engine::Resources::ClearCache();
    }

    std::string DataPath(const std::string& name) const { return (root_ / "data" / name).string(); }

    /// How many log lines of that type equal text exactly.
    int CountLogs(engine::LogType type, const std::string& text) const {
        int n = 0;
        for (auto& e : logs) n += e.type == type && e.message == text;
        return n;
    }
    int CountType(engine::LogType type) const {
        int n = 0;
        for (auto& e : logs) n += e.type == type;
        return n;
    }

    std::vector<engine::LogEntry> logs;
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path root_;

private:
    engine::LogSubscription sub_ = 0;
};
