/*
 * Runs callbacks on two clocks, each with its own family of timers: a map by id, a lock and the
 * lists used by a pass. Adding a timer turns its delay into an absolute due time on the family's
 * cached clock; DoUpdate and DoFixUpdate refresh that clock and let Pass fire what is due. Both
 * families draw ids from one counter, so lookups by id can try one family and then the other.
 * Ticks are shared pointers, so a callback may delete its own timer while Pass is still using it.
 */
#include "foundation/timer/timer_manager.h"

#include <charconv>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace foundation {
namespace {

// Shortest text that reads back as the same float ("1.5", "-5", "0.1").
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    return std::string(buf, r.ptr);
}

}  // namespace

TimerManager& TimerManager::Instance() {
    static TimerManager* instance = new TimerManager;  // lives for the process
    return *instance;
}

bool TimerManager::Init() {
    // Ids start again at 1, and Insert overwrites an entry with the same id, so this belongs
    // before the first timer is added.
    timerid = 0;
    UpdateTimeStamp();
    return true;
}

void TimerManager::UpdateTimeStamp() {
    unscaledTime = engine::Time::unscaledTime();
    deltaTime = engine::Time::time();
}

void TimerManager::Insert(Family& f, std::shared_ptr<Tick> tick) {
    std::lock_guard guard(f.lock);
    int id = tick->tid;
    f.ticks[id] = std::move(tick);
}

int TimerManager::CallActionDelay(std::function<void()> func, float interval, int count, float start) {
    if (start == 0) start = interval;
    if (interval < 0 || count < 0 || start < 0) {
        engine::Log::Error("error add timer args:" + FloatText(interval) + std::to_string(count) +
                           FloatText(start));
        return 0;
    }
    auto t = std::make_shared<Tick>();
    t->tid = NextId();
    // Counted from the clock as last cached, not read afresh: with 10 cached and a start of 2, the
    // timer is due at 12.
    t->start = double(start) + unscaledTime;
    t->count = count;
    t->interval = interval;
    t->cbfunc = std::move(func);
    // Taken before the move below leaves t empty.
    int id = t->tid;
    Insert(tickDict, std::move(t));
    return id;
}

int TimerManager::CallActionDelta(std::function<void()> func, float interval, int count, float start) {
    if (interval < 0 || count < 0) {
        engine::Log::Error("error add timer args:" + FloatText(interval) + "," + std::to_string(count) + "," +
                           FloatText(start));
        return 0;
    }
    auto t = std::make_shared<Tick>();
    t->tid = NextId();
    // Only 0 is replaced by the interval; a negative start puts the due time behind the clock, so
    // the next DoUpdate fires it.
    t->start = double(start != 0 ? start : interval) + deltaTime;
    t->count = count;
    t->interval = interval;
    t->cbfunc = std::move(func);
    int id = t->tid;
    Insert(deltaTickDic, std::move(t));
    return id;
}

// Returns a shared copy made under the lock, so the tick outlives a DeleteTimer from another
// thread once the lock is released.
std::shared_ptr<Tick> TimerManager::Find(Family& f, int tid) {
    std::lock_guard guard(f.lock);
    auto it = f.ticks.find(tid);
    return it == f.ticks.end() ? nullptr : it->second;
}

std::shared_ptr<Tick> TimerManager::FindAny(int tid) {
    if (auto t = Find(tickDict, tid)) return t;
    return Find(deltaTickDic, tid);
}

void TimerManager::SetFixTimerStatus(int tid, bool value) {
    if (auto t = FindAny(tid))
        t->fix = value;
    else
        engine::Log::Error("pause timer no id:" + std::to_string(tid));
}

void TimerManager::PauseTimer(int tid) {
    if (auto t = FindAny(tid))
        t->pause = true;
    else
        engine::Log::Error("pause timer no id:" + std::to_string(tid));
}

void TimerManager::RecoverTimer(int tid) {
    if (auto t = FindAny(tid))
        t->pause = false;
    else
        engine::Log::Error("recover timer no id:" + std::to_string(tid));
}

namespace {
// Copies the ids under each lock in turn and calls fn with neither held, because fn locks the
// family again through Find and std::mutex is not recursive.
template <class Fn>
void ForAllIds(std::mutex& l1, const std::map<int, std::shared_ptr<Tick>>& a, std::mutex& l2,
               const std::map<int, std::shared_ptr<Tick>>& b, Fn fn) {
    std::vector<int> ids;
    {
        std::lock_guard guard(l1);
        for (auto& [id, t] : a) ids.push_back(id);
    }
    {
        std::lock_guard guard(l2);
        for (auto& [id, t] : b) ids.push_back(id);
    }
    for (int id : ids) fn(id);
}
}  // namespace

void TimerManager::PauseAllTimer() {
    ForAllIds(tickDict.lock, tickDict.ticks, deltaTickDic.lock, deltaTickDic.ticks,
              [this](int id) { PauseTimer(id); });
}

void TimerManager::RecoverAllTimer() {
    ForAllIds(tickDict.lock, tickDict.ticks, deltaTickDic.lock, deltaTickDic.ticks,
              [this](int id) { RecoverTimer(id); });
}

void TimerManager::CancelAllTime() {
    for (Family* f : {&tickDict, &deltaTickDic}) {
        std::lock_guard guard(f->lock);
        std::erase_if(f->ticks, [](const auto& kv) { return !kv.second->fix; });
    }
}

void TimerManager::DeleteTimer(int tid) {
    {
        std::lock_guard guard(tickDict.lock);
        // An id found here is not looked for in the other family, as both share one counter.
        if (tickDict.ticks.erase(tid)) return;
    }
    std::lock_guard guard(deltaTickDic.lock);
    deltaTickDic.ticks.erase(tid);
}

bool TimerManager::ContainTimer(int tid) {
    return FindAny(tid) != nullptr;
}

void TimerManager::DoUpdate() {
    deltaTime = engine::Time::time();
    Pass(deltaTickDic, deltaTime);
}

void TimerManager::DoFixUpdate() {
    unscaledTime = engine::Time::unscaledTime();
    Pass(tickDict, unscaledTime);
}

// Fires each due timer at most once, measured from this pass; callbacks run without the lock held.
void TimerManager::Pass(Family& f, double clock) {
    if (f.inPass) return;
    {
        std::lock_guard guard(f.lock);
        if (f.ticks.empty()) return;
        f.delList.clear();
        f.tempList.clear();
        // Callbacks may add or delete timers, so the pass walks a copy of the ids: new timers wait
        // for the next pass, and deleted ones come back null from Find.
        for (auto& [id, t] : f.ticks) f.tempList.push_back(id);
    }
    f.inPass = true;
    for (int id : f.tempList) {
        std::shared_ptr<Tick> t = Find(f, id);
        // Pausing does not move the due time, so a timer that came due while paused fires in the
        // first pass after it is recovered.
        if (!t || t->pause || t->start > clock) continue;
        // An exception escaping from here would leave inPass set and block every later pass of
        // this family. A callback that throws still uses up one firing.
        try {
            if (t->cbfunc) t->cbfunc();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + "\n");
        } catch (...) {
            engine::Log::Error("unknown error in a timer callback\n");
        }
        // An endless timer goes from 0 to -1 and on down, so it misses the test for 0 below; a
        // count of 1 reaches 0 and is removed.
        t->count -= 1;
        // Counting from this pass avoids a burst after a delay: interval 1, due at 5, pass at 7.5
        // means one firing and the next at 8.5.
        t->start = clock + t->interval;
        if (t->count == 0) f.delList.push_back(id);
    }
    f.inPass = false;
    std::lock_guard guard(f.lock);
    for (int id : f.delList) f.ticks.erase(id);
}

}  // namespace foundation
