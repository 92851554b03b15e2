// Timed actions: run once at a time after being added, or a condition retried every frame until it
// reports success. One host object "Event" (kept across scene loads) processes the list each frame.
#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace foundation {

/// The timed-action queue.
class StateEvent {
public:
    /// One queued action; exactly one of action, action1 and action2 is set.
    struct EventQueue {
        std::string name;
        int id = 0;
        double time = 0;  // due time in scaled game seconds since start
        std::function<void()> action;
        std::function<void(const std::any&)> action1;
        std::function<bool()> action2;
        std::any obj;
        bool removed = false;  // removed while a pass runs; swept at its end
    };

    /// Runs action once, time seconds from now; returns its id.
    static int AddEvent(float time, std::function<void()> action);
    /// The same with a name for CleanEvent.
    static int AddEvent(const std::string& name, float time, std::function<void()> action);
    /// Runs action1(obj) once, time seconds from now.
    template <class T>
    static int AddEvent(float time, std::function<void(const T&)> action1, T obj) {
        return AddWithObject(
            time, [f = std::move(action1)](const std::any& o) { f(std::any_cast<const T&>(o)); },
            std::any(std::move(obj)));
    }
    /// A condition: asked time seconds from now and then every frame until it returns true.
    template <class F>
    requires std::same_as < std::invoke_result_t<F&>,
    bool > static int AddEvent(float time, F&& action2) {
        return AddCondition(time, std::function<bool()>(std::forward<F>(action2)));
    }

    /// Removes the entry with that id; unknown ids change nothing.
    static void RemoveEvent(int id);
    /// Empties the list.
    static void RemoveAllEvent();
    /// Removes every entry with that name.
    static void CleanEvent(const std::string& name);

    /// Entries waiting (tests, diagnostics).
    static int Count();
    /// One pass over the list at game time now; the host calls it every frame.
    static void Step(double now);

private:
    static int AddWithObject(float time, std::function<void(const std::any&)> action1, std::any obj);
    static int AddCondition(float time, std::function<bool()> action2);
    static int Append(std::shared_ptr<EventQueue> entry, float time);
};

}  // namespace foundation
