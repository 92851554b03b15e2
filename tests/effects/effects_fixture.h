// A stepped-clock engine for effects: each frame is 1/60 s and effects advance in Animate.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Time::UseSteppedClock();
        eng = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        eng.reset();
        engine::Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->RunFrame();
    }
    std::unique_ptr<engine::Engine> eng;
};
