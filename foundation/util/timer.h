// Named, cancellable delayed tasks, run as coroutines on one host component.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace foundation {

/// The delayed-task scheduler (game time).
class Timer {
public:
    /// What a schedule runs.
    using Task = std::function<void()>;

    /// Sets the component whose coroutines run the waits (the overlay sets itself).
    static void Init(engine::Component* host);
    /// Runs task after delay seconds.
    static void Schedule(float delay, Task task);
    /// Replaces any running wait of that name with a new one; the name is forgotten when it fires.
    static void Schedule(const std::string& name, float delay, Task task);
    /// Stops and forgets the wait of that name, if any.
    static void StopSchedule(const std::string& name);
    /// True while a wait of that name is pending.
    static bool IsScheduled(const std::string& name);
};

}  // namespace foundation
