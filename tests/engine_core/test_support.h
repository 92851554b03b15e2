// Shared fixture: an engine with the stepped clock and a private data folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "tests/support/data_dir/test_data_dir.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        dataDir = tests::TestDataDir("br-core");
        // Removes what an earlier run may have left behind. The folder is set before Reload, which
        // drops settings held from the previous test, and the clock is switched before the engine
        // is created.
        std::filesystem::remove_all(dataDir);
        engine::Files::SetDataDir(dataDir.string());
        engine::Settings::Reload();
        engine::Time::UseSteppedClock();
        eng = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, so it is no longer running when its data folder is removed.
        eng.reset();
        std::filesystem::remove_all(dataDir);
        engine::Log::SetEchoToStderr(true);
    }
    // Each RunFrame moves the stepped clock by one fixed step, so results do not depend on real
    // speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->RunFrame();
    }
    std::unique_ptr<engine::Engine> eng;
    std::filesystem::path dataDir;
};
