// The wheel's pointer: each time its shape starts touching a peg of the wheel it sparkles, swings
// aside and back, and ticks.
#pragma once
#include "engine/core/component.h"
#include "engine/physics/collision.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace sdk {

/// On the pointer object (next to its physics body and trigger shape).
class LumoTurntablePointer : public engine::Component, public engine::ICollisionHandler2D {
public:
    const char* TypeName() const override { return "LumoTurntablePointer"; }

    engine::ParticleSystem* pointerParticle = nullptr;
    /// The wheel whose shapes tick the pointer; shapes elsewhere (the play screen's) are ignored.
    engine::Transform* wheel = nullptr;
    /// Ticks heard since the view opened.
    int ticks = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnDisable() override;
};

}  // namespace sdk
