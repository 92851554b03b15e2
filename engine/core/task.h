// Resumable per-frame tasks (C++20 coroutines) hosted by components.
//
//   Task Blink(Image* img) {
//       for (;;) { img->SetEnabled(!img->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   component->StartCoroutine(Blink(img));
//
// A task resumes at the frame's task step (EndOfFrame waits resume after rendering). It is
// destroyed, locals and all, when its host component dies or the host's object is deactivated.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

/// What a suspended task waits for.
struct TaskWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, EndOfFrame, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    TaskWait(Kind k = Kind::NextFrame, double u = 0, std::function<bool()> c = {})
        : kind(k), until(u), condition(std::move(c)) {}
};

/// A coroutine's handle-owning return object. Move-only; start it with StartCoroutine or co_await it.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;  // outermost task of a chain of awaits
        Handle current;             // innermost suspended task (set on the root)
        Handle continuation;        // who awaits this one
        TaskWait wait;              // what the chain waits for (on the root)
        bool done = false;

        Task get_return_object() {
            current = Handle::from_promise(*this);
            return Task(current);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    ~Task();

    bool valid() const { return bool(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a task runs it inside the caller's chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

namespace detail {
/// Records the wait on the chain's root and suspends.
void Suspend(Task::Handle h, TaskWait wait);
}  // namespace detail

/// Waits the given seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Waits the given seconds of unscaled real time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes at the next frame's task step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::Suspend(h, {TaskWait::Kind::NextFrame}); }
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::Suspend(h, {TaskWait::Kind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

/// Resumes at the first task step where the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) {
        detail::Suspend(h, {TaskWait::Kind::Until, 0, std::move(condition)});
    }
    void await_resume() const noexcept {}
};

/// Identifies a started task; ask it whether the task still runs.
struct TaskHandle {
    uint64_t id = 0;
    std::shared_ptr<bool> running;
    bool IsRunning() const { return running && *running; }
};

/// The scheduler of every running task; the engine calls Step and StepEndOfFrame each frame.
class Tasks {
public:
    /// Starts a task hosted by a component (or unhosted when host is null); it runs to its first wait now.
    static TaskHandle Start(Component* host, Task task);
    static void Stop(const TaskHandle& handle);
    static void StopAllFor(const Component* host);
    /// Resumes tasks whose wait is over; scaledNow/realNow are the frame's clock readings.
    static void Step(double scaledNow, double realNow);
    static void StepEndOfFrame();
    static size_t Count();
    static void Clear();
};

}  // namespace engine
