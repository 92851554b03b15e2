// The callback timer service: run a callback after a delay, a number of times or endlessly.
// Delay timers follow real time and advance in DoFixUpdate; delta timers follow scaled game time
// and advance in DoUpdate. The SDK root calls both pumps. Timers may be added and deleted from
// any thread; passes, callbacks, pause, recover and fix belong to the main thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace foundation {

/// One timer.
struct Tick {
    int32_t tid = 0;
    double start = 0;    // due time on the family's clock, seconds
    int32_t count = 0;   // firings left; 0 means endless
    float interval = 0;  // seconds between firings
    std::function<void()> cbfunc;
    bool pause = false;  // paused timers are skipped
    bool fix = false;    // fixed timers survive CancelAllTime
};

/// The timer service; one instance for the process.
class TimerManager {
public:
    /// The single instance.
    static TimerManager& Instance();
    static TimerManager& I() { return Instance(); }

    /// Resets the id counter to 0 and reads both clocks.
    bool Init();
    /// Reads both clocks into unscaledTime and deltaTime.
    void UpdateTimeStamp();

    /// Adds a real-time timer; start 0 means "after one interval". Returns its id, or 0 (logged) on bad
    /// arguments.
    int CallActionDelay(std::function<void()> func, float interval, int count = 1, float start = 0);
    /// Adds a game-time timer; a negative start is accepted (due at once). Returns its id, or 0.
    int CallActionDelta(std::function<void()> func, float interval, int count = 1, float start = 0);

    void SetFixTimerStatus(int tid, bool value);
    /// Deletes every timer whose fix is false.
    void CancelAllTime();
    /// Deletes the timer from whichever family holds it; unknown ids are ignored.
    void DeleteTimer(int tid);
    bool ContainTimer(int tid);
    void PauseTimer(int tid);
    void RecoverTimer(int tid);
    void PauseAllTimer();
    void RecoverAllTimer();

    /// Per-frame pass over the delta timers (scaled game time).
    void DoUpdate();
    /// Fixed-step pass over the delay timers (real time).
    void DoFixUpdate();

    /// The clocks as the last pass (or Init/UpdateTimeStamp) saw them.
    double deltaTime = 0;
    double unscaledTime = 0;

private:
    TimerManager() = default;
    using Table = std::map<int, std::shared_ptr<Tick>>;
    struct Family {
        Table ticks;
        std::mutex lock;
        std::vector<int> delList, tempList;  // reused by every pass
        bool inPass = false;                 // a callback cannot start a nested pass
    };
    int NextId() { return ++timerid; }
    std::shared_ptr<Tick> Find(Family& f, int tid);
    /// Looks in the delay family first, then the delta family.
    std::shared_ptr<Tick> FindAny(int tid);
    void Pass(Family& f, double clock);
    void Insert(Family& f, std::shared_ptr<Tick> tick);

    Family tickDict;      // delay timers, guarded by its lock ("locker")
    Family deltaTickDic;  // delta timers, guarded by its lock ("deltaTickDicLocker")
    std::atomic<int> timerid{0};
};

}  // namespace foundation
