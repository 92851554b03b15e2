// Inside the tween module only: the tween objects behind the handles, and their manager.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

/// One tween: timing state, settings and callbacks. Advance moves time on; GoTo applies a time;
/// ApplyAt (per kind) writes the value for an eased progress.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// Moves a top-level tween on by dt: the delay first, then the timeline.
    void Advance(float dt);
    /// Places the tween at a time within all its loops and applies it, with callbacks.
    void GoTo(double position);
    /// Reads start values (once, when the tween first plays).
    void EnsureStarted();
    /// Marks the tween dead (and its children); it is freed at the end of the tween update.
    void Kill();
    float FullDuration() const;
    bool TargetDead() const { return targetAlive && !*targetAlive; }

    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams = DefaultEaseParams();
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    int id = -1;
    const Object* target = nullptr;
    std::shared_ptr<bool> targetAlive;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenCore* parent = nullptr;  // the sequence that owns it
    double delayElapsed = 0;      // seconds; doubles so 60 frames of 1/60 s make a whole second
    double position = 0;
    int completedLoops = 0;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    int slot = -1;
    uint64_t serial = 0;

    /// Applies the start values without moving time (restarts).
    virtual void ResetToStart();
    /// Eased progress for raw progress t.
    float EaseAt(float t) const;

protected:
    /// Reads the start values.
    virtual void Startup() {}
    /// Applies eased progress e of loop `loop` (Incremental loops add loop whole changes).
    virtual void ApplyAt(float e, int loop) = 0;
    virtual void KillChildren() {}
    friend class SequenceCore;
};

/// A value of T driven from its start to an end value.
template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{}, to{}, change{};
    /// Adjusts the change once the start is known (shortest-route rotation).
    std::function<T(T from, T to)> changeOf;

protected:
    void Startup() override {
        from = getter ? getter() : from;
        if (relative) to = Add(from, to);
        change = changeOf ? changeOf(from, to) : Sub(to, from);
    }
    void ApplyAt(float e, int loop) override {
        if (setter) setter(Add(from, Scale(change, e + float(loop))));
    }

private:
    static float Add(float a, float b) { return a + b; }
    static double Add(double a, double b) { return a + b; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Sub(float a, float b) { return a - b; }
    static double Sub(double a, double b) { return a - b; }
    static Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static float Scale(float a, float s) { return a * s; }
    static double Scale(double a, float s) { return a * double(s); }
    static Vec2 Scale(Vec2 a, float s) { return a * s; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

/// Tweens and calls placed on one timeline.
class SequenceCore : public TweenCore {
public:
    struct Child {
        float start = 0;
        TweenCore* tween = nullptr;  // or a call:
        std::function<void()> callback;
    };
    void Add(float start, TweenCore* tween);
    void AddCallback(float start, std::function<void()> fn);
    void ShiftAll(float by);

    std::vector<Child> children;  // by start time, insertion order among equals
    float lastInsert = 0;

    void ResetToStart() override;

protected:
    void ApplyAt(float e, int loop) override;
    void KillChildren() override;

private:
    void Rewind();
    float lastTime_ = -1;  // timeline time last applied; -1 before the first
    int lastLoop_ = 0;
};

/// Lets the module make handles for its tweens.
struct Access {
    static Tween Handle(TweenCore* core) { return Tween(core); }
};

/// Owns every tween; handles find them by slot and serial.
class TweenManager {
public:
    static TweenManager& Get();
    TweenManager() {
        slots_.reserve(256);
        freeSlots_.reserve(256);
        active_.reserve(256);
        dead_.reserve(64);
    }

    /// Makes a tween of kind T and starts tracking it (and hooks into the running engine).
    template <class T>
    T* Create() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Track(std::move(owned));
        return raw;
    }
    TweenCore* Find(int slot, uint64_t serial) const;
    void Update(float dt, float udt);
    void NoteKilled(TweenCore* t) { dead_.push_back(t); }
    void NoteNested() { nestedDirty_ = true; }
    /// Top-level tweens, for the kill and query functions.
    const std::vector<TweenCore*>& active() const { return active_; }
    /// Frees what was killed; safe only outside tween callbacks.
    void Collect();

private:
    void Track(std::unique_ptr<TweenCore> core);
    void EnsureHooked();
    void Clear();

    struct Slot {
        std::unique_ptr<TweenCore> core;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<TweenCore*> active_;
    std::vector<TweenCore*> dead_;
    uint64_t nextSerial_ = 1;
    int updating_ = 0;
    bool nestedDirty_ = false;
    bool everHooked_ = false;
    std::weak_ptr<int> hookToken_;
};

}  // namespace engine::tween_detail
