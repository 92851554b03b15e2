/*
 * Keeps lists of the live effects components and advances them from a hook in the engine's Animate
 * stage. The first Add that finds an engine installs the hook, and Update then walks the lists.
 * Components may join or leave while a pass is running.
 */
#include "engine/effects/effects_system.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/effects/animation.h"
#include "engine/effects/animator.h"
#include "engine/effects/particle_system.h"

namespace engine {

namespace {
// A list walked by index over its length at the start of the pass; removals leave nulls that
// are compacted after it.
template <class T>
struct List {
    // Removal only blanks the slot, so indices stay valid during a walk. Additions land beyond the
    // length taken at its start and get their first step in the next pass.
    std::vector<T*> items;
    bool dirty = false;
    List() { items.reserve(128); }
    void Add(T* t) {
        if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
    }
    void Remove(T* t) {
        auto it = std::find(items.begin(), items.end(), t);
        if (it == items.end()) return;
        *it = nullptr;
        dirty = true;
    }
    template <class Fn>
    void Each(Fn fn) {
        size_t n = items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* t = items[i]) fn(t);
    }
    void Compact() {
        if (dirty) std::erase(items, nullptr);
        dirty = false;
    }
};

struct State {
    List<ParticleSystem> particles;
    List<Animation> animations;
    List<Animator> animators;
    // The hook's lambda holds the only lasting strong reference. Once that lambda is destroyed
    // this expires, and the next Add hooks in again.
    std::weak_ptr<int> hook;
    // Depth of nested Update calls; the lists are compacted when the outermost one ends, so no
    // outer walk has its items shifted.
    int updating = 0;
};

State& S() {
    static State s;
    return s;
}

void EnsureHooked() {
    State& s = S();
    if (!s.hook.expired()) return;
    Engine* e = Engine::Get();
    // Without an engine the component is still listed, and a later Add tries the hook again.
    if (!e) return;
    auto token = std::make_shared<int>(0);
    s.hook = token;
    e->AddHook(
        Stage::Animate, [token] { EffectsSystem::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, 10);
}
}  // namespace

void EffectsSystem::Add(ParticleSystem* p) {
    EnsureHooked();
    S().particles.Add(p);
}
void EffectsSystem::Add(Animation* a) {
    EnsureHooked();
    S().animations.Add(a);
}
void EffectsSystem::Add(Animator* a) {
    EnsureHooked();
    S().animators.Add(a);
}
void EffectsSystem::Remove(ParticleSystem* p) {
    S().particles.Remove(p);
}
void EffectsSystem::Remove(Animation* a) {
    S().animations.Remove(a);
}
void EffectsSystem::Remove(Animator* a) {
    S().animators.Remove(a);
}

void EffectsSystem::Update(float dt, float udt) {
    State& s = S();
    ++s.updating;
    s.animators.Each([&](Animator* a) { a->Advance(dt); });
    s.animations.Each([&](Animation* a) { a->Advance(dt); });
    s.particles.Each([&](ParticleSystem* p) { p->Advance(p->useUnscaledTime ? udt : dt); });
    if (--s.updating == 0) {
        s.animators.Compact();
        s.animations.Compact();
        s.particles.Compact();
    }
}

}  // namespace engine
