// Tweens: values driven over time with an ease, loops, delays and callbacks, and sequences that
// lay tweens out on one timeline. Handles are checkable: a killed or finished tween reports it.
// Each tween advances by the frame's delta in the engine's Animate stage (after LateUpdate); how
// far it has come is then applied at that time, separately from the stepping, so eases, loops and
// sequences wrap any tween. A tween with a target dies with it.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
namespace tween_detail {
class TweenCore;
class SequenceCore;
struct Access;
}  // namespace tween_detail

/// How a looping tween goes round: from the start again, back and forth, or on from where it
/// ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// A handle to a running tween. Copies refer to the same tween; a default handle refers to none.
class Tween {
public:
    Tween() = default;

    /// True while the tween exists (not killed, not finished and auto-killed).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    /// Reached its end (only seen when auto-kill is off, or from its callbacks).
    bool IsComplete() const;
    /// Unique per process; 0 for an empty handle.
    uint64_t id() const { return serial_; }
    bool operator==(const Tween& o) const { return serial_ == o.serial_; }

    /// Length of one loop (or of all loops), delay excluded; -1 for infinite loops with all.
    float Duration(bool includeLoops = true) const;
    /// Time played so far, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    /// Stops and removes the tween; with complete it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    /// Jumps to the end and completes (not for infinite loops).
    void Complete();
    void Pause();
    void Play();
    /// Back to the start values and playing again, with the delay again when includeDelay.
    void Restart(bool includeDelay = true);
    /// Jumps to a time (delay excluded, loops included) and applies it.
    void Goto(float time, bool andPlay = false);

    /// The ease and its shape parameters (see EaseParams).
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    /// A custom curve from progress to eased progress, instead of a named ease.
    Tween& SetEase(std::function<float(float)> curve);
    /// Seconds to wait before starting (start values are read when the wait ends).
    Tween& SetDelay(float seconds);
    /// loops: total number of plays, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: advances by unscaled time (ignores the time scale).
    Tween& SetUpdate(bool unscaledTime);
    /// False keeps the tween after it completes, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    /// A number that Tweens::KillById and CompleteById look for.
    Tween& SetId(int id);
    /// An object the tween dies with; DOKill(object) finds it.
    Tween& SetTarget(Object* target);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    /// When the tween first starts (after its delay).
    Tween& OnStart(std::function<void()> fn);
    /// After every application of a new value.
    Tween& OnUpdate(std::function<void()> fn);
    /// Each time a loop ends.
    Tween& OnStepComplete(std::function<void()> fn);
    /// When the last loop ends.
    Tween& OnComplete(std::function<void()> fn);
    /// When the tween is removed, for whatever reason.
    Tween& OnKill(std::function<void()> fn);

protected:
    friend class Tweens;
    friend class Sequence;
    friend struct tween_detail::Access;
    explicit Tween(tween_detail::TweenCore* core);
    tween_detail::TweenCore* core() const;
    /// Settings may only change on a tween that is not inside a sequence.
    tween_detail::TweenCore* ownCore(const char* what) const;
    int slot_ = -1;
    uint64_t serial_ = 0;
};

/// Tweens on one timeline. Nested tweens are owned by the sequence and cannot be controlled on
/// their own; their start values are read when the timeline reaches them.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// At the end of the timeline.
    Sequence& Append(Tween tween);
    /// At the same time as the last tween appended, joined or inserted.
    Sequence& Join(Tween tween);
    /// At a time of the timeline.
    Sequence& Insert(float atTime, Tween tween);
    /// At the start, moving everything else later.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    /// A call when the timeline passes its end (as it is now).
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(tween_detail::TweenCore* core) : Tween(core) {}
    tween_detail::SequenceCore* sequence(const char* what) const;
};

/// Creation of number tweens and sequences, and control of every tween.
class Tweens {
public:
    /// A tween from getter() (read when it starts) to `to`, writing through setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(std::function<double()> getter, std::function<void(double)> setter, double to,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);
    /// A tween from a fixed value to another, handing each value to onValue.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    /// A call after a delay, as a tween (killable, pausable).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
    /// An empty sequence, playing.
    static Sequence NewSequence();

    /// Kills every tween whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    /// Completes every tween on the target; returns how many.
    static int Complete(const Object* target);
    static int CompleteById(int id);
    /// True when a live tween has this target.
    static bool IsTweening(const Object* target);
    /// Tweens alive, nested ones not counted.
    static int ActiveCount();

    /// Advances every tween by a frame; the engine's Animate stage calls it, tests may too.
    static void Update(float deltaTime, float unscaledDeltaTime);

    /// The ease of new tweens (sequences start Linear).
    static Ease defaultEase;
    static LoopType defaultLoopType;
    static bool defaultAutoKill;
};

/// Kills the tweens whose target is `target` (DOKill); with complete they first jump to the end.
inline int DOKill(const Object* target, bool complete = false) {
    return Tweens::Kill(target, complete);
}

}  // namespace engine
