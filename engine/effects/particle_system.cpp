/*
 * Emits, moves and draws particles kept in one unordered array. Play seeds the generator and
 * starts the clock, Advance ages the living particles and then emits new ones, and Draw turns the
 * array into quads. Emission can end while particles live on; the stop action runs through Finish
 * once none remain. Positions are kept in the object's space or the world's, and the simulation
 * space decides which conversions apply.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/effects/effects_system.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// A soft white disc, made once, for systems without a sprite.
const std::shared_ptr<Texture>& DefaultDot() {
    static std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        auto t = std::make_shared<Texture>(n, n);
        t->name = "Default-Particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so column 0 lies at -0.96875 and column 31 at
                // 0.96875, which keeps the disc symmetric.
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float d = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // Smoothstep flattens the fade at the centre and the rim; the pixel below holds
                // white in its upper three bytes and this alpha in the lowest.
                float a = d * d * (3 - 2 * d);
                t->SetPixel(x, y, 0xFFFFFF00u | uint32_t(a * 255 + 0.5f));
            }
        return t;
    }();
    return dot;
}

// Reduces the matrix to one size factor, the longer of its two axes: a scale of 2 by 3 gives 3.
float MaxScale(const Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

template <class Fn>
void ForSystems(ParticleSystem* self, bool withChildren, Fn fn) {
    fn(self);
    if (!withChildren) return;
    std::vector<ParticleSystem*> below;
    self->gameObject()->GetComponentsInChildren(below);
    for (ParticleSystem* p : below)
        if (p != self) fn(p);
}
}  // namespace

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    EffectsSystem::Add(this);
    if (playOnAwake) {
        // Play ignores a system that is already playing, so the flag must be dropped first.
        playing_ = false;  // enabling again starts over
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    EffectsSystem::Remove(this);
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
    // Marked finished without calling Finish, so disabling the component does not trigger the stop
    // action.
    finished_ = true;
}

void ParticleSystem::EnsureStorage() {
    maxParticles = std::max(0, maxParticles);
    // Reserved up front because EmitNow stops at maxParticles, so emission does not reallocate
    // unless the limit is raised later.
    if (particles_.capacity() < size_t(maxParticles)) particles_.reserve(size_t(maxParticles));
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // On a paused system, Play resumes where it left off: the clock, seed and burst counts are
        // untouched.
        if (p->paused_) {
            p->paused_ = false;
            return;
        }
        if (p->playing_) return;
        p->EnsureStorage();
        // The play count feeds the derived seed, so replays differ, while a nonzero randomSeed
        // repeats the same sequence. A zero state is replaced because xorshift would stay at zero
        // for good.
        ++p->plays_;
        p->rng_ =
            p->randomSeed ? p->randomSeed : uint32_t(p->GetInstanceID()) * 2654435761u + p->plays_ * 40503u;
        if (p->rng_ == 0) p->rng_ = 1;
        p->playing_ = p->emitting_ = true;
        p->finished_ = false;
        p->emitCarry_ = 0;
        p->burstCycles_.assign(p->bursts.size(), 0);
        // The delay is a negative clock: a delay of 2 starts at -2, and Advance emits nothing
        // until the clock reaches 0.
        p->time_ = -p->Pick(p->startDelay);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(this, withChildren, [clear](ParticleSystem* p) {
        p->playing_ = p->emitting_ = p->paused_ = false;
        if (clear) p->particles_.clear();
        // Particles left alive play out, and Advance calls Finish when the last one dies. The
        // finished_ test keeps a second Stop from repeating the stop action.
        if (p->particles_.empty() && !p->finished_) p->Finish();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // An idle system is not marked, since the next Play would then merely unpause it instead
        // of starting it.
        if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    EnsureStorage();
    // A stopped system becomes unfinished again, so Advance runs the stop action once these
    // particles have died.
    if (finished_ && playing_ == false) finished_ = false;  // emitted by hand: finishes again later
    EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
    bool world = simulationSpace == SimulationSpace::World;
    Affine2 m = world ? transform()->localToWorldMatrix() : Affine2{};
    float worldScale = world ? MaxScale(m) : 1;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Vec2 pos, dir{0, 1};
        switch (shape) {
            case ParticleShape::Cone: {
                float f = Random01() * 2 - 1;
                // The tilt follows the position, so particles fan outwards: radius 2, angle 30 and
                // f = 0.5 give x = 1 and 15 degrees. With no radius the tilt gets its own random
                // number, or the spread would depend on a position that is always 0.
                pos = {f * radius, 0};
                float a = angle * kDeg2Rad * (radius > 0 ? f : Random01() * 2 - 1);
                dir = {std::sin(a), std::cos(a)};
                break;
            }
            case ParticleShape::Circle: {
                float th = Random01() * arc * kDeg2Rad;
                // The square root spreads particles evenly over the area; without it they would
                // crowd the centre.
                float r = emitFromEdge ? radius : radius * std::sqrt(Random01());
                dir = {std::cos(th), std::sin(th)};
                pos = dir * r;
                break;
            }
            case ParticleShape::Box:
                pos = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y};
                break;
        }
        if (randomDirection) {
            float th = Random01() * 2 * kPi;
            dir = {std::cos(th), std::sin(th)};
        }
        Particle p;
        p.position = pos;
        p.velocity = dir * Pick(startSpeed);
        p.rotation = Pick(startRotation);
        p.angularVelocity = Pick(startAngularVelocity);
        p.startSize = Pick(startSize);
        p.startColor = Color::Lerp(startColor.min, startColor.max, Random01());
        // The floor keeps the lifetime positive even when the pick is zero or negative.
        p.startLifetime = p.remainingLifetime = std::max(1e-4f, Pick(startLifetime));
        // World particles are converted once, at birth, so moving the object later does not drag
        // them along. Local ones are converted when drawn.
        if (world) {
            p.position = m.Apply(pos);
            p.velocity = m.ApplyVector(p.velocity);
            p.startSize *= worldScale;
        }
        // Evaluated at age 0 because Advance emits after its movement loop, so a new particle can
        // be drawn before its first step.
        p.size = sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(0) : p.startSize;
        p.color = colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(0) : p.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || (!playing_ && particles_.empty())) return;
    dt *= simulationSpeed;
    if (dt <= 0) return;

    Vec2 g{0, -kGravity * gravityModifier};
    // Gravity points down in the world, so it is turned into the object's space for local
    // particles; otherwise they would fall sideways under a rotated object.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        g = transform()->worldToLocalMatrix().ApplyVector(g);
    size_t n = particles_.size();
    for (size_t i = 0; i < n;) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // this frame. With n = 5 and i = 1, slot 4 goes to slot 1 and n becomes 4.
            p = particles_[n - 1];  // order does not matter; no gaps, no allocation
            --n;
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        float age = p.age();
        p.size = sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(age) : p.startSize;
        p.color = colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(age) : p.startColor;
        ++i;
    }
    particles_.resize(n);

    if (playing_ && emitting_) {
        // Clamped so the rest of a start delay emits nothing: from -0.1, a step of 0.3 covers 0 to
        // 0.2.
        float from = std::max(time_, 0.0f);
        time_ += dt;
        // A negative duration is an empty cycle.
        const float cycle = std::max(duration, 0.0f);
        // One window per cycle crossed (a long frame may cross into the next loop).
        for (int guard = 0; guard < 4 && time_ >= 0; ++guard) {
            // The window is cut at the cycle's end. With a duration of 1, going from 0.9 to 1.2
            // covers 0.9 to 1 and then 0 to 0.2 in the next loop.
            float to = std::min(time_, cycle);
            if (emissionEnabled) {
                // Fractions carry over between frames: a rate of 10 at 0.016 s adds 0.16 a frame,
                // so the first particle appears on the seventh, leaving 0.12.
                emitCarry_ += rateOverTime * std::max(0.0f, to - from);
                int whole = int(emitCarry_);
                emitCarry_ -= float(whole);
                EmitNow(whole);
                if (burstCycles_.size() != bursts.size()) burstCycles_.assign(bursts.size(), 0);
                for (size_t b = 0; b < bursts.size(); ++b) {
                    const ParticleBurst& burst = bursts[b];
                    while (burstCycles_[b] < burst.cycles &&
                           burst.time + float(burstCycles_[b]) * burst.interval <= to) {
                        // Counted before the probability roll, so a failed roll uses up its cycle.
                        // A burst at 0.5 with 3 cycles and interval 0.1 is due at 0.5, 0.6 and
                        // 0.7.
                        ++burstCycles_[b];
                        if (Random01() <= burst.probability) {
                            int lo = std::min(burst.minCount, burst.maxCount),
                                hi = std::max(burst.minCount, burst.maxCount);
                            // Both bounds can occur: for 2 to 4 the random part stays below 3 and
                            // truncates to 0, 1 or 2.
                            EmitNow(lo + int(Random01() * float(hi - lo + 1) * 0.9999f));
                        }
                    }
                }
            }
            if (time_ < cycle) break;
            if (!looping) {
                // Only emission ends here; playing_ stays set until the remaining particles are
                // gone.
                emitting_ = false;
                time_ = cycle;
                break;
            }
            from = 0;
            std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
            // An empty cycle ends once a frame: its bursts fire each frame, not once per pass.
            if (cycle <= 0) {
                time_ = 0;
                break;
            }
            time_ -= cycle;
        }
    }
    if (!emitting_ && particles_.empty() && !finished_) {
        // Cleared before Finish so that a callback can call Play and have it start a new run.
        playing_ = false;
        Finish();
    }
}

void ParticleSystem::Finish() {
    // Set before the action, so a Stop made from inside it does not enter Finish again.
    finished_ = true;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleStopAction::Callback:
            if (onStopped) onStopped();
            break;
    }
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Texture* tex = DefaultDot().get();
    Rect uv{0, 0, 1, 1};
    if (sprite && sprite->texture) {
        tex = sprite->texture.get();
        float w = float(tex->width()), h = float(tex->height());
        // Pixels become fractions of the texture: x = 32 and width 16 in a 64-wide texture give
        // 0.5 and 0.25.
        uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
    }
    bool local = simulationSpace == SimulationSpace::Local;
    Affine2 m = local ? transform()->localToWorldMatrix() : Affine2{};
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        // Half-extents along the quad's own axes. Size 2 turned by 90 degrees gives ax = (0, 1)
        // and ay = (-1, 0); unrotated particles skip the trigonometry.
        Vec2 ax{h, 0}, ay{0, h};
        if (p.rotation != 0) {
            float r = p.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
            ax = {c * h, s * h};
            ay = {-s * h, c * h};
        }
        Vec2 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay,
                           p.position + ax - ay};
        // Transforming the corners, not just the centre, lets the object's rotation and scale
        // shape the quad too.
        if (local)
            for (Vec2& c : corners) c = m.Apply(c);
        ctx.Quad(tex, corners, uv, p.color);
    }
}

}  // namespace engine
