// Advances particle systems, animations and animators once per frame, in the engine's Animate
// stage (after tweens). Components join while enabled.
#pragma once

namespace engine {

class ParticleSystem;
class Animation;
class Animator;

/// The per-frame driver of the effects components.
class EffectsSystem {
public:
    static void Add(ParticleSystem* p);
    static void Add(Animation* a);
    static void Add(Animator* a);
    static void Remove(ParticleSystem* p);
    static void Remove(Animation* a);
    static void Remove(Animator* a);
    /// One frame: animators, then animations, then particles. The engine calls it; tests may too.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
