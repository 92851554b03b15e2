/*
 * Implements the handles through which tweens and sequences are built and controlled, and the
 * functions that act on many tweens at once. A handle holds a slot and a serial number, and the
 * core is looked up again when needed, so calls on a dead tween change nothing. Settings are
 * written straight into the core, while playback control and sequence building first make sure
 * that no sequence owns it. New cores come from the shared manager, get their starting settings
 * here, and are found again for bulk kills, completion and counts by walking the manager's active
 * list.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;
using tween_detail::TweenManager;
using tween_detail::ValueTween;

// These are copied into a tween when it is created, so a later change leaves existing tweens as
// they are.
Ease Tweens::defaultEase = Ease::OutQuad;
LoopType Tweens::defaultLoopType = LoopType::Restart;
bool Tweens::defaultAutoKill = true;

// ---- handles ----

Tween::Tween(TweenCore* core) : slot_(core->slot), serial_(core->serial) {}

TweenCore* Tween::core() const {
    // The serial is passed along with the slot so that the lookup names one particular tween, not
    // just a place. A killed core can still be found, hence the second check.
    TweenCore* c = TweenManager::Get().Find(slot_, serial_);
    return c && !c->killed ? c : nullptr;
}

// Gives the core for calls that would disturb a parent's timeline. A nested tween yields null with
// a warning, a dead one yields null silently, and callers treat both as nothing to do.
TweenCore* Tween::ownCore(const char* what) const {
    TweenCore* c = core();
    if (c && c->parent) {
        Log::Warning(std::string("Tween.") + what + ": the tween is inside a sequence; control the sequence");
        return nullptr;
    }
    return c;
}

bool Tween::IsActive() const {
    return core() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenCore* c = core();
    return c && c->playing && !c->complete;
}

bool Tween::IsComplete() const {
    TweenCore* c = core();
    return c && c->complete;
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    // Endless tweens have no total length, so -1 stands in for it.
    return c->loops < 0 ? -1 : c->FullDuration();
}

float Tween::Elapsed(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    // A zero duration must not reach fmod, which would return NaN.
    if (includeLoops || c->duration <= 0) return float(c->position);
    // At the end of the last loop the remainder would be 0: with duration 2 and position 6 the
    // answer should be 2. In mid-run, position 5 gives 1.
    if (c->complete) return c->duration;
    return float(std::fmod(c->position, double(c->duration)));
}

int Tween::CompletedLoops() const {
    TweenCore* c = core();
    return c ? c->completedLoops : 0;
}

void Tween::Kill(bool complete) {
    TweenCore* c = ownCore("Kill");
    if (!c) return;
    // The loop test skips endless tweens here, so killing one with complete set does not trigger
    // the warning in Complete.
    if (complete && c->loops >= 0) Complete();
    // Completing can already have killed the tween, by auto-kill or from a callback, and it must
    // not be killed a second time.
    if (!c->killed) c->Kill();
}

void Tween::Complete() {
    TweenCore* c = ownCore("Complete");
    if (!c) return;
    if (c->loops < 0) {
        Log::Warning("Tween.Complete: an endless tween never completes; Kill it instead");
        return;
    }
    // The delay counts as served, since the jump goes past it.
    c->delayElapsed = c->delay;
    c->GoTo(c->FullDuration());
}

void Tween::Pause() {
    if (TweenCore* c = ownCore("Pause")) c->playing = false;
}

void Tween::Play() {
    if (TweenCore* c = ownCore("Play")) c->playing = true;
}

void Tween::Restart(bool includeDelay) {
    TweenCore* c = ownCore("Restart");
    if (!c) return;
    c->ResetToStart();
    // The tween may be dead after the reset, in which case its state is left alone.
    if (c->killed) return;
    c->position = 0;
    c->completedLoops = 0;
    c->complete = false;
    // Setting the elapsed delay to the full delay skips the wait.
    c->delayElapsed = includeDelay ? 0 : c->delay;
    c->playing = true;
}

void Tween::Goto(float time, bool andPlay) {
    TweenCore* c = ownCore("Goto");
    if (!c) return;
    c->delayElapsed = c->delay;
    c->GoTo(time);
    // Without andPlay the playing flag keeps its value, so a paused tween stays paused at the new
    // time.
    if (andPlay && !c->killed) c->playing = true;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = core()) {
        c->ease = ease;
        // Parameters from an earlier call are dropped, and so is a custom curve, so that the named
        // ease takes effect.
        c->easeParams = DefaultEaseParams();
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenCore* c = core()) {
        c->ease = ease;
        // The default period of 0 suits both users of it: elastic eases replace it with their own
        // default, and flash eases read it as no decay.
        c->easeParams = {overshootOrAmplitude, period};
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* c = core()) c->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = core()) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = core()) {
        // Any negative count becomes -1, the endless mark tested elsewhere, and 0 becomes a single
        // play.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = core()) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenCore* c = core()) c->id = id;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenCore* c = core()) {
        c->target = target;
        // The lifeline is stored beside the raw pointer so that the target's death can be noticed.
        // Passing null clears both.
        c->targetAlive = target ? target->Lifeline() : nullptr;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = core()) {
        if (c->started)
            Log::Warning("Tween.SetRelative: the tween has already started; set it when creating it");
        c->relative = relative;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onKill = std::move(fn);
    return *this;
}

// ---- sequences ----

SequenceCore* Sequence::sequence(const char* what) const {
    // The cast gives null both for a missing core and for one that is not a sequence, so callers
    // need a single test.
    return dynamic_cast<SequenceCore*>(ownCore(what));
}

namespace {
// A tween that may go into sequence s: alive, on its own, not s itself.
TweenCore* Adoptable(SequenceCore* s, TweenCore* c) {
    if (!s) return nullptr;
    if (!c) {
        Log::Warning("Sequence: the tween to add is dead (killed or finished)");
        return nullptr;
    }
    // One tween can have only one owner, and a sequence inside itself would never end its own
    // nesting.
    if (c->parent || c == s) {
        Log::Warning("Sequence: the tween is already in a sequence");
        return nullptr;
    }
    return c;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    SequenceCore* s = sequence("Append");
    // The current duration is the end of the timeline, so the tween starts where everything so far
    // has finished.
    if (TweenCore* c = Adoptable(s, t.core())) s->Add(s->duration, c);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    SequenceCore* s = sequence("Join");
    // Uses the start time of the last insertion rather than the end of the timeline, so both run
    // side by side.
    if (TweenCore* c = Adoptable(s, t.core())) s->Add(s->lastInsert, c);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween t) {
    SequenceCore* s = sequence("Insert");
    if (TweenCore* c = Adoptable(s, t.core())) s->Add(std::max(0.0f, atTime), c);
    return *this;
}

Sequence& Sequence::Prepend(Tween t) {
    SequenceCore* s = sequence("Prepend");
    if (TweenCore* c = Adoptable(s, t.core())) {
        // Shifting must come before adding, or the new tween would be moved too. A delay of 0.5
        // and two loops of 1 second move the rest by 2.5 seconds.
        s->ShiftAll(c->delay + c->FullDuration());
        s->Add(0, c);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is only extra length with no entry of its own. It leaves lastInsert alone, so a
    // following Join still lines up with the last tween.
    if (SequenceCore* s = sequence("AppendInterval")) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = sequence("PrependInterval")) s->ShiftAll(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The time is fixed now; tweens appended later do not push the callback back.
    if (SequenceCore* s = sequence("AppendCallback")) s->AddCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (SequenceCore* s = sequence("InsertCallback")) s->AddCallback(std::max(0.0f, atTime), std::move(fn));
    return *this;
}

// ---- creation and control ----

namespace {
// Shared by the typed creation functions. The getter is stored, not called, so the start value is
// not read here.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    auto* t = TweenManager::Get().Create<ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = to;
    // A negative duration counts as 0.
    t->duration = std::max(0.0f, duration);
    t->ease = Tweens::defaultEase;
    t->loopType = Tweens::defaultLoopType;
    t->autoKill = Tweens::defaultAutoKill;
    return tween_detail::Access::Handle(t);
}

// Runs fn on each live top-level tween that matches; the list is not changed during the walk.
template <class Match, class Fn>
int ForEachTop(Match match, Fn fn) {
    auto& list = TweenManager::Get().active();
    // The size is taken once, so tweens that a callback adds to the end during the walk are not
    // visited. Indexing also stays valid if the list grows.
    size_t n = list.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = list[i];
        // Killed tweens can still be in the list, and nested ones belong to their sequence, so
        // both are passed over and not counted.
        if (t->killed || t->parent || !match(t)) continue;
        fn(t);
        ++count;
    }
    return count;
}

// The counterpart of Tween::Kill for a core already in hand. Endless tweens are killed without a
// jump to the end, and the last check avoids a second kill after completion.
void KillCore(TweenCore* t, bool complete) {
    if (complete && t->loops >= 0) {
        t->delayElapsed = t->delay;
        t->GoTo(t->FullDuration());
    }
    if (!t->killed) t->Kill();
}

void CompleteCore(TweenCore* t) {
    if (t->loops < 0) return;
    t->delayElapsed = t->delay;
    t->GoTo(t->FullDuration());
}
}  // namespace

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(std::move(g), std::move(s), to, d);
}
Tween Tweens::To(std::function<double()> g, std::function<void(double)> s, double to, float d) {
    return MakeValue<double>(std::move(g), std::move(s), to, d);
}
Tween Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 to, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), to, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color to, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), to, d);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the captured number, so the start does not depend on when the tween
    // begins.
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    // There is no value to drive: the length is 0, the wait comes from the delay and the call from
    // OnComplete.
    Tween t = MakeValue<float>({}, {}, 0, 0);
    t.SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(fn));
    return t;
}

Sequence Tweens::NewSequence() {
    auto* s = TweenManager::Get().Create<SequenceCore>();
    // The default ease is not used here, because it would warp the timeline and so distort the
    // timing of the nested tweens.
    s->ease = Ease::Linear;
    s->loopType = defaultLoopType;
    s->autoKill = defaultAutoKill;
    return Sequence(s);
}

int Tweens::Kill(const Object* target, bool complete) {
    // A tween without a target holds null, so a null argument would otherwise match all such
    // tweens.
    if (!target) return 0;
    return ForEachTop([target](TweenCore* t) { return t->target == target; },
                      [complete](TweenCore* t) { KillCore(t, complete); });
}

int Tweens::KillById(int id, bool complete) {
    return ForEachTop([id](TweenCore* t) { return t->id == id; },
                      [complete](TweenCore* t) { KillCore(t, complete); });
}

int Tweens::KillAll(bool complete) {
    return ForEachTop([](TweenCore*) { return true; }, [complete](TweenCore* t) { KillCore(t, complete); });
}

int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    // Endless tweens are filtered out in the match, not just skipped by CompleteCore, so that the
    // returned count covers only tweens that were completed.
    return ForEachTop([target](TweenCore* t) { return t->target == target && t->loops >= 0; }, CompleteCore);
}

int Tweens::CompleteById(int id) {
    return ForEachTop([id](TweenCore* t) { return t->id == id && t->loops >= 0; }, CompleteCore);
}

bool Tweens::IsTweening(const Object* target) {
    // A tween can outlast its target until it is cleaned up, so one with a dead target does not
    // count.
    return target && ForEachTop([target](TweenCore* t) { return t->target == target && !t->TargetDead(); },
                                [](TweenCore*) {}) > 0;
}

int Tweens::ActiveCount() {
    // The empty action makes the walk a plain count, with paused tweens included.
    return ForEachTop([](TweenCore*) { return true; }, [](TweenCore*) {});
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // Both deltas are passed on because the choice between scaled and unscaled time is made per
    // tween, through SetUpdate.
    TweenManager::Get().Update(deltaTime, unscaledDeltaTime);
}

}  // namespace engine
