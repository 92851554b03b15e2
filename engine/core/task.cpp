/*
 * Schedules coroutine chains, where a chain is one root task plus the tasks it awaits.
 * Tasks::Start takes over the root's frame and runs it to its first wait; awaiters store that wait
 * on the root through detail::Suspend, and Step or StepEndOfFrame resumes the innermost task once
 * it is over. Entries stay at their index while task code runs, and Compact removes dead ones
 * afterwards.
 */
#include "engine/core/task.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.continuation) {
        // The parent becomes the innermost task again, and returning its handle resumes it at
        // once, within the same step. A root has no continuation, so control goes back to Resume,
        // which sees done.
        p.root->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The exception ends here: it is logged, the task finishes as if it had returned, and an awaiting
// parent carries on.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Task: ") + e.what());
    } catch (...) {
        Log::Exception("Task: unknown exception");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    // The child shares the caller's root however deep the nesting, so the scheduler finds wait and
    // current in one place. Returning the child's handle starts it immediately.
    child.root = caller.promise().root;
    child.continuation = caller;
    child.root->current = handle_;
    return handle_;
}

void detail::Suspend(Task::Handle h, TaskWait wait) {
    Task::promise_type* root = h.promise().root;
    root->current = h;
    root->wait = std::move(wait);
}

void WaitForSeconds::await_suspend(Task::Handle h) {
    // The deadline is absolute: 0.5 s requested at time 2.0 gives 2.5, and the first Step with
    // scaledNow >= 2.5 resumes the task.
    detail::Suspend(h, {TaskWait::Kind::ScaledTime, Time::time() + seconds});
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) {
    // Measured from the clock's reading now, so the realNow given to Step must count from the same
    // start.
    detail::Suspend(h, {TaskWait::Kind::RealTime, Time::realtimeSinceStartup() + seconds});
}

namespace {

struct Entry {
    uint64_t id;
    const Component* host;
    std::shared_ptr<bool> hostAlive;
    // Owned by the entry; destroying this frame also destroys the child tasks held in it.
    Task::Handle root;
    std::shared_ptr<bool> running;
    bool dead = false;
};

struct Scheduler {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t resuming = 0;  // id of the task whose code is running now
    bool dirty = false;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// Safe to repeat on a dead entry. It marks the entry but leaves it in the vector, since callers
// are iterating or hold indices.
void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    *e.running = false;
    S().dirty = true;
    // A task that stops itself (its host destroyed from its own code) is freed after it suspends.
    if (e.id != S().resuming && e.root) {
        e.root.destroy();
        e.root = {};
    }
}

// Runs the chain until its next wait; returns false when it has finished.
void Resume(size_t index) {
    Scheduler& s = S();
    uint64_t id = s.entries[index].id;
    Task::Handle root = s.entries[index].root;
    // Task code may start another task, which resumes inside this call, so the outer id is saved
    // and put back.
    uint64_t outer = s.resuming;
    s.resuming = id;
    root.promise().current.resume();
    s.resuming = outer;
    // The vector may have grown during the resume: find the entry again by index (entries only append).
    Entry& e = s.entries[index];
    // The task was stopped from its own code; Kill left the frame alone because it was still
    // executing, and it can be freed now that it has suspended.
    if (e.dead) {
        if (e.root) {
            e.root.destroy();
            e.root = {};
        }
        return;
    }
    // resuming has been restored by now, so Kill frees the finished frame right away.
    if (root.promise().done) Kill(e);
}

bool Ready(Entry& e, double scaledNow, double realNow) {
    TaskWait& w = e.root.promise().wait;
    switch (w.kind) {
        case TaskWait::Kind::NextFrame:
            return true;
        case TaskWait::Kind::ScaledTime:
            return scaledNow >= w.until;
        case TaskWait::Kind::RealTime:
            return realNow >= w.until;
        case TaskWait::Kind::Until:
            return w.condition && w.condition();
        case TaskWait::Kind::EndOfFrame:
            // Left to StepEndOfFrame, which checks for this kind itself.
            return false;
        case TaskWait::Kind::Child:
            return false;
    }
    return false;
}

void Compact() {
    Scheduler& s = S();
    // Erasing while a task runs would shift the index that Resume uses to find its entry again.
    if (!s.dirty || s.resuming) return;
    std::erase_if(s.entries, [](const Entry& e) { return e.dead && !e.root; });
    s.dirty = false;
}

}  // namespace

TaskHandle Tasks::Start(Component* host, Task task) {
    // An empty task gives a handle with id 0, which no entry has because ids start at 1.
    if (!task.valid()) return {};
    Scheduler& s = S();
    Entry e{s.nextId++, host, host ? host->Lifeline() : nullptr, task.release(),
            std::make_shared<bool>(true)};
    TaskHandle handle{e.id, e.running};
    s.entries.push_back(std::move(e));
    Resume(s.entries.size() - 1);
    return handle;
}

void Tasks::Stop(const TaskHandle& handle) {
    for (auto& e : S().entries)
        if (e.id == handle.id) Kill(e);
}

void Tasks::StopAllFor(const Component* host) {
    if (!host) return;
    for (auto& e : S().entries)
        if (e.host == host && !e.dead) Kill(e);
}

void Tasks::Step(double scaledNow, double realNow) {
    Scheduler& s = S();
    Compact();
    // Tasks started during this step lie beyond n; they have already run to their first wait and
    // are looked at in the next step.
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = s.entries[i];
        if (e.dead) continue;
        // Checked before Ready, so neither the task nor its wait condition runs after the host has
        // died.
        if (e.hostAlive && !*e.hostAlive) {
            Kill(e);
            continue;
        }
        if (Ready(e, scaledNow, realNow)) Resume(i);
    }
    Compact();
}

void Tasks::StepEndOfFrame() {
    Scheduler& s = S();
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = s.entries[i];
        if (e.dead) continue;
        if (e.hostAlive && !*e.hostAlive) {
            Kill(e);
            continue;
        }
        if (e.root.promise().wait.kind == TaskWait::Kind::EndOfFrame) Resume(i);
    }
    Compact();
}

size_t Tasks::Count() {
    size_t n = 0;
    // Dead entries can linger until Compact, so the vector's size would count too many.
    for (auto& e : S().entries) n += !e.dead;
    return n;
}

void Tasks::Clear() {
    for (auto& e : S().entries) Kill(e);
    Compact();
}

}  // namespace engine
