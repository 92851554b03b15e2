// A stepped-clock engine with helpers that build bodies, walls and UI-like canvases.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

// Gives each physics test its own engine and lets it advance the simulation by a number of frames
// instead of by waiting. The clock is switched to stepped mode before the engine is built, and
// TearDown destroys the engine before it resets the shared settings. Ball and Box create the
// objects under test, and Body fetches the rigid body of one.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Time::UseSteppedClock();
        eng = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        eng.reset();
        // The layer matrix and queriesHitTriggers are static settings that outlive the engine;
        // without this reset, one test's changes would leak into the next.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) engine::Physics2D::IgnoreLayerCollision(a, b, false);
        engine::Physics2D::queriesHitTriggers = true;
        engine::Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->RunFrame();
    }

    /// A dynamic (or other) circle body at a world position.
    engine::GameObject* Ball(std::string name, engine::Vec2 pos, float radius = 0.5f,
                             engine::Transform* parent = nullptr,
                             engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* go = engine::GameObject::Create(name, parent);
        // The position is set before the components are added, so body and collider start out in
        // the right place.
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    /// A static box (no Rigidbody2D) centred at pos.
    engine::GameObject* Box(std::string name, engine::Vec2 pos, engine::Vec2 size,
                            engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    static engine::Rigidbody2D* Body(engine::GameObject* go) {
        return go->GetComponent<engine::Rigidbody2D>();
    }

    std::unique_ptr<engine::Engine> eng;
};
