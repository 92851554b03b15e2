/*
 * Runs delayed tasks as coroutines on one host component and keeps a table of named waits, so that
 * a name can be replaced, stopped or queried. Each named wait carries a serial number, by which it
 * can tell whether the entry under its name is still its own. Unnamed waits never enter the table,
 * so StopSchedule cannot reach them.
 */
#include "foundation/util/timer.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"

namespace foundation {
namespace {

/// Stands in when no host was given, so schedules still run.
class TimerHost : public engine::Component {
public:
    const char* TypeName() const override { return "TimerHost"; }
};

struct Running {
    engine::TaskHandle handle;
    uint64_t serial = 0;
};

struct TimerState {
    engine::Ref<engine::Component> behaviour;
    std::unordered_map<std::string, Running> arr;
    uint64_t nextSerial = 1;
};

TimerState& S() {
    static TimerState s;
    return s;
}

engine::Component* Host() {
    auto& h = S().behaviour;
    if (!h) {
        engine::Log::Warning("Timer: no host was set (Timer::Init); using a hidden one");
        auto* go = engine::GameObject::Create("Timer");
        go->DontDestroyOnLoad();
        h = go->AddComponent<TimerHost>();
    }
    return h.get();
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle after the first suspension.
engine::Task RunAfter(float delay, Timer::Task task, std::string name, uint64_t serial) {
    co_await engine::WaitForSeconds{delay};
    if (!name.empty()) {
        // Forget the name first, so the task may schedule the same name again.
        auto& arr = S().arr;
        // A different serial means a newer wait has taken the name, and its entry must stay.
        if (auto it = arr.find(name); it != arr.end() && it->second.serial == serial) arr.erase(it);
    }
    if (task) task();
}

}  // namespace

void Timer::Init(engine::Component* host) {
    S().behaviour = host;
}

void Timer::Schedule(float delay, Task task) {
    Host()->StartCoroutine(RunAfter(delay, std::move(task), {}, 0));
}

void Timer::Schedule(const std::string& name, float delay, Task task) {
    // Stopping the old wait first keeps at most one wait per name.
    StopSchedule(name);
    TimerState& s = S();
    uint64_t serial = s.nextSerial++;
    engine::Component* host = Host();
    // Filed before starting: a zero-length wait still suspends, so the entry is in place when it fires.
    s.arr[name] = Running{{}, serial};
    engine::TaskHandle h = host->StartCoroutine(RunAfter(delay, std::move(task), name, serial));
    // The entry is looked up again, so the handle is not stored in one that was removed or
    // replaced while the coroutine started.
    if (auto it = s.arr.find(name); it != s.arr.end() && it->second.serial == serial) it->second.handle = h;
}

void Timer::StopSchedule(const std::string& name) {
    auto& arr = S().arr;
    auto it = arr.find(name);
    if (it == arr.end()) return;
    // The handle is copied out because erasing the entry destroys it.
    engine::TaskHandle h = it->second.handle;
    arr.erase(it);
    engine::Tasks::Stop(h);
}

bool Timer::IsScheduled(const std::string& name) {
    auto& arr = S().arr;
    auto it = arr.find(name);
    return it != arr.end() && it->second.handle.IsRunning();
}

}  // namespace foundation
