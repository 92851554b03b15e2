// Particle systems: bursts and steady emission from a shape, lifetime, speed, gravity, colour and
// size over life, drawn as sprites. Storage is allocated when the system plays, never per frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/effects/curve.h"
#include "engine/render/renderer.h"

namespace engine {

/// A value picked at random between min and max (equal for a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
};

/// A colour picked at random between two (blended per particle).
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
};

/// A number of particles emitted at once, at a time of each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int minCount = 30, maxCount = 30;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

/// Where particles are born and which way they go. Cone: along the local up axis, spreading by
/// `angle` towards the ends of a base of half-width `radius`. Circle: outwards from inside a
/// circle (or from its rim), over `arc` degrees. Box: up, from inside a box.
enum class ParticleShape { Cone, Circle, Box };
/// Local: particles live in the system's space and move with it. World: left behind.
enum class SimulationSpace { Local, World };
/// What happens when the system has stopped and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy, Callback };

/// One live particle, in the system's simulation space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
    float remainingLifetime = 1;
    float startLifetime = 1;
    /// 0 when born, 1 when it dies.
    float age() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

/// A particle emitter and renderer. Sizes, speeds and shapes are in the object's local units and
/// scale with its hierarchy (a system on a UI canvas uses canvas units).
class ParticleSystem : public Renderer {
public:
    const char* TypeName() const override { return "ParticleSystem"; }

    // Main.
    /// Seconds of one cycle; zero or less is an empty cycle, whose looping bursts fire once a frame.
    float duration = 5;
    bool looping = true;
    FloatRange startDelay{0};
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    FloatRange startAngularVelocity{0};
    ColorRange startColor;
    /// Multiplies a gravity of 9.81 world units per second squared, downwards.
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::function<void()> onStopped;  // for ParticleStopAction::Callback
    /// Fixed seed for repeatable runs; 0 picks one per play.
    uint32_t randomSeed = 0;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    float arc = 360;
    Vec2 boxSize{1, 1};
    bool emitFromEdge = false;     // circle: born on the rim
    bool randomDirection = false;  // any direction, whatever the shape

    // Over lifetime.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;

    /// The picture of each particle; null draws a soft round dot.
    std::shared_ptr<Sprite> sprite;

    /// Starts (or resumes); a playing system goes on. withChildren plays systems below too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    /// Freezes the system (time stops for its particles).
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits count particles now, whatever the emission settings.
    void Emit(int count);
    /// Moves the system on by dt (the effects system does it every frame).
    void Simulate(float dt) { Advance(dt); }

    /// Play was called and it has not stopped (a finished one-shot counts until its last
    /// particle dies).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    /// Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_ < 0 ? 0 : time_; }

    /// The live particles, to read or change in place (positions in simulation space).
    std::span<Particle> GetParticles() { return particles_; }
    std::span<const Particle> GetParticles() const { return particles_; }
    /// A particle's position in world space.
    Vec2 WorldPosition(const Particle& p) const;

    void Draw(DrawContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;
    void Advance(float dt);
    void EmitNow(int count);
    void Spawn();
    void EnsureStorage();
    void Finish();
    float Random01();
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }

    std::vector<Particle> particles_;
    std::vector<int> burstCycles_;  // cycles fired of each burst in this loop
    float time_ = 0;
    float emitCarry_ = 0;
    uint32_t rng_ = 1;
    uint32_t plays_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool finished_ = true;
};

}  // namespace engine
