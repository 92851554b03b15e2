// A stepped-clock engine: every frame is exactly 1/60 s and tweens advance in its Animate stage.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

// Gives each tween test a new engine on the stepped clock with no tweens left over, so a result
// depends only on the frames a test runs, and resets the time scale and log echo afterwards.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Time::UseSteppedClock();
        eng = std::make_unique<engine::Engine>();
        engine::Tweens::KillAll();
    }
    void TearDown() override {
        // Tweens are reached through static calls, not through eng, so they are emptied while the
        // engine still exists.
        engine::Tweens::KillAll();
        engine::Time::SetTimeScale(1);
        eng.reset();
        engine::Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->RunFrame();
    }
    engine::GameObject* Object(const char* name = "obj") { return engine::GameObject::Create(name); }

    std::unique_ptr<engine::Engine> eng;
};
