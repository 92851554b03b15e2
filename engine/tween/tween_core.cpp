/*
 * Runs tweens and sequences over time and manages their lifetimes. Each frame the manager's Update
 * calls Advance on top-level tweens, which uses up the delay and then hands a new position to
 * GoTo. GoTo works out the loop and progress, writes the value through ApplyAt and fires the
 * callbacks. A sequence's ApplyAt calls GoTo on its children, so nested tweens need no Advance of
 * their own. Kill only marks and queues a tween; Collect frees it once no update is running, so
 * methods here can still read killed after a callback.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::tween_detail {

namespace {
// Clock steps are floats; an end within this of the time reached counts as reached.
constexpr double kEpsilon = 1e-5;
}  // namespace

// ---- one tween ----

float TweenCore::FullDuration() const {
    // Endless tweens give infinity, and 0 loops count as one; 2 s with 3 loops lasts 6 s.
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * float(std::max(loops, 1));
}

float TweenCore::EaseAt(float t) const {
    return customEase ? customEase(t) : EaseValue(ease, t, easeParams);
}

void TweenCore::EnsureStarted() {
    if (started || TargetDead()) return;
    // Set before Startup and onStart run, so a callback that leads back here cannot read the start
    // values a second time.
    started = true;
    Startup();
    if (onStart) onStart();
}

void TweenCore::ResetToStart() {
    // Until the tween has started, its start values have not been read and there is nothing to put
    // back.
    if (started && !TargetDead()) ApplyAt(EaseAt(0), 0);
}

void TweenCore::Advance(float dt) {
    if (killed || !playing || complete) return;
    if (TargetDead()) {
        Kill();
        return;
    }
    double step = dt;
    if (delayElapsed + kEpsilon < delay) {
        delayElapsed += dt;
        if (delayElapsed + kEpsilon < delay) return;
        // Time left over after the delay goes to the timeline: delay 1, elapsed 0.9 and dt 0.25
        // give a step of 0.15.
        step = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    EnsureStarted();
    if (killed) return;
    GoTo(position + step);
}

void TweenCore::GoTo(double pos) {
    // Never touch a dead target. A nested tween is only skipped: its sequence owns (and frees) it.
    if (TargetDead()) {
        if (!parent) Kill();
        return;
    }
    // Nested tweens come here without passing through Advance, so starting must happen here as
    // well. onStart may kill the tween, hence the check after it.
    EnsureStarted();
    if (killed) return;
    bool endless = loops < 0;
    int loopCount = std::max(loops, 1);
    bool atEnd = false;
    int loop = 0;
    float t = 1;
    if (pos < 0) pos = 0;
    if (duration <= 0) {
        // Nothing to play: it is at its end at once.
        atEnd = true;
        pos = 0;
        loop = endless ? 0 : loopCount - 1;
    } else if (!endless && pos + kEpsilon >= double(duration) * loopCount) {
        atEnd = true;
        pos = double(duration) * loopCount;
        loop = loopCount - 1;
    } else {
        // The epsilon lets a position just short of a boundary count as the next loop. With
        // duration 2, position 1.999995 gives loop 1 and a slightly negative progress, which the
        // clamp turns into 0.
        loop = int((pos + kEpsilon) / duration);
        t = float(std::clamp((pos - double(loop) * duration) / duration, 0.0, 1.0));
    }
    int before = completedLoops;
    if (loop > before) {
        // Crossing into a later loop: first finish the one being left, so its end is applied and
        // a sequence's calls at its end fire.
        int left = loop - 1;
        bool leftBackwards = loopType == LoopType::Yoyo && left % 2 == 1;
        // ApplyAt gets the real loop number only for Incremental; the other loop types pass 0.
        ApplyAt(EaseAt(leftBackwards ? 0.0f : 1.0f), loopType == LoopType::Incremental ? left : 0);
        if (killed) return;
    }
    position = pos;
    // At the end this is one more than the loop index, so the last loop also counts as a completed
    // step: 3 loops end with loop 2 and a count of 3.
    completedLoops = atEnd ? loopCount : loop;
    // Moving back from the end reopens the tween, so onComplete can fire again.
    if (!atEnd) complete = false;
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // Odd Yoyo loops run in reverse: progress 0.25 in loop 1 is applied as 0.75.
    ApplyAt(EaseAt(backwards ? 1 - t : t), loopType == LoopType::Incremental ? loop : 0);
    if (killed) return;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    // Fires once per call, even when one large step crosses several loops.
    if (completedLoops > before && onStepComplete) {
        onStepComplete();
        if (killed) return;
    }
    if (atEnd && !complete) {
        complete = true;
        if (onComplete) onComplete();
        if (killed) return;
        // A nested tween stays alive after it completes, because its sequence may still rewind or
        // replay it.
        if (autoKill && !parent) Kill();
    }
}

void TweenCore::Kill() {
    if (killed) return;
    // Set first, so a Kill from inside onKill returns at once and the tween is queued for freeing
    // only once.
    killed = true;
    playing = false;
    KillChildren();
    TweenManager::Get().NoteKilled(this);
    if (onKill) onKill();
}

// ---- sequences ----

void SequenceCore::Add(float start, TweenCore* tween) {
    if (tween->loops < 0) {
        Log::Warning("Sequence: an endless tween cannot be nested; it plays once");
        tween->loops = 1;
    }
    tween->parent = this;
    start += tween->delay;  // a nested tween's delay is just a later start
    tween->delay = 0;
    tween->delayElapsed = 0;
    // upper_bound places the child after those with an equal start, which keeps insertion order
    // among equals.
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](float s, const Child& c) { return s < c.start; });
    children.insert(at, Child{start, tween, {}});
    // A 2 s child with 2 loops and delay 0.5, added at 1, starts at 1.5 and stretches the sequence
    // to at least 5.5.
    duration = std::max(duration, start + tween->FullDuration());
    lastInsert = start;
    TweenManager::Get().NoteNested();
}

void SequenceCore::AddCallback(float start, std::function<void()> fn) {
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](float s, const Child& c) { return s < c.start; });
    children.insert(at, Child{start, nullptr, std::move(fn)});
    duration = std::max(duration, start);
}

void SequenceCore::ShiftAll(float by) {
    // Shifting all children equally keeps them sorted, so none needs to be inserted again.
    for (Child& c : children) c.start += by;
    duration += by;
    lastInsert = 0;
}

void SequenceCore::Rewind() {
    // Latest first, so where tweens overlap the earliest start value is the one left standing.
    for (size_t i = children.size(); i-- > 0;) {
        TweenCore* t = children[i].tween;
        if (t && t->started) t->GoTo(0);
        if (killed) return;
    }
}

void SequenceCore::ResetToStart() {
    Rewind();
    // Back to -1, so a call placed at time 0 can fire again.
    lastTime_ = -1;
    lastLoop_ = 0;
}

void SequenceCore::ApplyAt(float e, int loop) {
    float time = e * duration;
    if (loop != lastLoop_ && loopType != LoopType::Yoyo) {
        // A new pass of a restarting sequence begins from the top.
        Rewind();
        lastTime_ = -1;
    }
    lastLoop_ = loop;
    if (time >= lastTime_) {
        for (size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            // Children are sorted by start, so none after this one has begun either.
            if (c.start > time) break;
            if (c.tween) {
                float local = time - c.start, full = c.tween->FullDuration();
                // A finished child is left alone; applying its end again would overwrite a later
                // tween of the same value and repeat its onUpdate.
                if (c.tween->complete && local >= full) continue;
                c.tween->GoTo(std::min(local, full));
            } else if (c.start > lastTime_ && c.callback) {
                // Reached only when the start lies after lastTime_, so staying at the same time
                // does not repeat the call.
                c.callback();
            }
            if (killed) return;
        }
    } else {
        // Playing backwards (yoyo): children go back in reverse order; calls fire forwards only.
        for (size_t i = children.size(); i-- > 0;) {
            Child& c = children[i];
            if (!c.tween || !c.tween->started) continue;
            float local = std::max(0.0f, time - c.start), full = c.tween->FullDuration();
            // The timeline has not yet moved back into this child, so it stays at its end.
            if (local >= full) continue;
            c.tween->GoTo(local);
            if (killed) return;
        }
    }
    lastTime_ = time;
}

void SequenceCore::KillChildren() {
    for (Child& c : children)
        if (c.tween) c.tween->Kill();
}

// ---- the manager ----

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::EnsureHooked() {
    if (!hookToken_.expired()) return;
    Engine* engine = Engine::Get();
    if (!engine) return;
    // Tweens of an engine that has gone belong to objects that have gone.
    if (everHooked_) Clear();
    auto token = std::make_shared<int>(0);
    // The hook's lambda holds the only lasting reference to the token. When the engine drops its
    // hooks the token expires, and the next Track hooks into the new engine.
    hookToken_ = token;
    everHooked_ = true;
    engine->AddHook(Stage::Animate,
                    [token] { TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::Track(std::unique_ptr<TweenCore> core) {
    // Must come before a slot is chosen, since it may clear all slots.
    EnsureHooked();
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(slots_.size());
        slots_.emplace_back();
    }
    core->slot = slot;
    core->serial = nextSerial_++;
    slots_[size_t(slot)].serial = core->serial;
    // Taken before the move below empties core. The pointer stays valid when slots_ grows, because
    // the tween itself lives on the heap.
    active_.push_back(core.get());
    slots_[size_t(slot)].core = std::move(core);
}

TweenCore* TweenManager::Find(int slot, uint64_t serial) const {
    if (slot < 0 || slot >= int(slots_.size()) || serial == 0) return nullptr;
    const Slot& s = slots_[size_t(slot)];
    // A reused slot carries a new serial, so an old handle finds nothing. A killed tween is still
    // found until Collect frees it.
    return s.serial == serial ? s.core.get() : nullptr;
}

void TweenManager::Update(float dt, float udt) {
    // While this is above zero Collect does nothing, so indexes into active_ stay valid even if a
    // callback asks for a collection.
    ++updating_;
    // Tweens made during the pass wait for the next frame.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = active_[i];
        if (t->killed || t->parent) continue;
        if (t->TargetDead()) {
            t->Kill();
            continue;
        }
        t->Advance(t->unscaled ? udt : dt);
    }
    --updating_;
    Collect();
}

void TweenManager::Collect() {
    if (updating_ > 0) return;
    if (!dead_.empty() || nestedDirty_) {
        // Must run before the cores are freed below, because the test reads each tween.
        std::erase_if(active_, [](TweenCore* t) { return t->killed || t->parent; });
        nestedDirty_ = false;
    }
    for (TweenCore* t : dead_) {
        Slot& s = slots_[size_t(t->slot)];
        s.serial = 0;
        // The slot number is read from the tween, so this has to come before the reset that
        // destroys it.
        freeSlots_.push_back(t->slot);
        s.core.reset();
    }
    dead_.clear();
}

void TweenManager::Clear() {
    active_.clear();
    dead_.clear();
    freeSlots_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Frees the tweens directly, without Kill, so onKill does not run. Zeroed serials make old
        // handles find nothing.
        slots_[i].core.reset();
        slots_[i].serial = 0;
        freeSlots_.push_back(int(i));
    }
}

}  // namespace engine::tween_detail
