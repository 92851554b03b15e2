/*
 * Keeps a single frame clock that BeginFrame advances, with ClockNow choosing between the stepped
 * counter, a supplied function and the steady system clock. Scaled and unscaled time are sums of
 * capped frame deltas, so after a stall they lag behind realtimeSinceStartup, which reads the
 * source directly. A new time scale reaches time() with the next BeginFrame.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {
namespace {

struct TimeState {
    std::function<double()> clock;
    bool stepped = false;
    double stepDt = 1.0 / 60.0;
    double steppedNow = 0;
    double start = 0;
    double lastReal = 0;
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0;
    float scale = 1;
    float fixedDelta = 1.0f / 60.0f;
    int frames = 0;
    int targetFps = 60;
    bool inFixed = false;
};

TimeState& T() {
    static TimeState t;
    return t;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ClockNow() {
    TimeState& t = T();
    if (t.stepped) return t.steppedNow;
    return t.clock ? t.clock() : SystemNow();
}

}  // namespace

double Time::time() {
    return T().time;
}
float Time::deltaTime() {
    // The fixed step is scaled as well: at scale 0.5 a step of 1/60 s reads as 1/120 s.
    return T().inFixed ? T().fixedDelta * T().scale : T().delta;
}
double Time::unscaledTime() {
    return T().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDelta;
}
double Time::realtimeSinceStartup() {
    return ClockNow() - T().start;
}
float Time::timeScale() {
    return T().scale;
}
void Time::SetTimeScale(float s) {
    T().scale = s < 0 ? 0 : s;
}
int Time::frameCount() {
    return T().frames;
}
float Time::fixedDeltaTime() {
    return T().fixedDelta;
}
void Time::SetFixedDeltaTime(float dt) {
    // Zero and negative steps are ignored and the old value stays.
    T().fixedDelta = dt > 0 ? dt : T().fixedDelta;
}
int Time::targetFrameRate() {
    return T().targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFps = fps;
}
bool Time::inFixedStep() {
    return T().inFixed;
}
void Time::EnterFixedStep() {
    T().inFixed = true;
}
void Time::LeaveFixedStep() {
    T().inFixed = false;
}

void Time::UseClock(std::function<double()> clock) {
    TimeState& t = T();
    t.stepped = false;
    // An empty function makes ClockNow fall back to the steady clock.
    t.clock = std::move(clock);
    Reset();
}

void Time::UseSteppedClock(double dt) {
    TimeState& t = T();
    t.stepped = true;
    t.stepDt = dt;
    // Must precede Reset, which takes its start from the clock just selected.
    t.steppedNow = 0;
    Reset();
}

void Time::Reset() {
    TimeState& t = T();
    // Makes the present moment zero. The fixed step, target rate and clock choice are kept; the
    // scale goes back to 1.
    t.start = ClockNow();
    t.lastReal = t.start;
    t.time = t.unscaledTime = 0;
    t.delta = t.unscaledDelta = 0;
    t.frames = 0;
    t.scale = 1;
}

void Time::BeginFrame(float maxDelta) {
    TimeState& t = T();
    // Moves before the clock is read, so this frame's delta is one stepDt.
    if (t.stepped) t.steppedNow += t.stepDt;
    double now = ClockNow();
    float dt = float(now - t.lastReal);
    t.lastReal = now;
    if (dt < 0) dt = 0;
    // With maxDelta 0.1 and scale 0.5, a gap of 0.4 s gives an unscaled delta of 0.1 and a scaled
    // one of 0.05.
    if (dt > maxDelta) dt = maxDelta;  // a stall (debugger, window drag) must not teleport the game
    // On a real clock the first frame gets zero deltas, as the time since Reset is not a frame; a
    // stepped clock counts from its first frame.
    if (t.frames > 0 || t.stepped) {
        t.unscaledDelta = dt;
        t.delta = dt * t.scale;
    } else {
        t.unscaledDelta = t.delta = 0;
    }
    t.unscaledTime += t.unscaledDelta;
    t.time += t.delta;
    t.frames++;
}

}  // namespace engine
