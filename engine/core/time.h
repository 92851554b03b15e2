// Game time: scaled and unscaled time, frame deltas, time scale, frame count, target frame rate.
#pragma once
#include <functional>

namespace engine {

/// Static view of the frame clock. The engine advances it once per frame; tests use the stepped
/// clock, where every frame lasts exactly 1/60 s of real time.
class Time {
public:
    static double time();      // scaled seconds since start, at the start of this frame
    static float deltaTime();  // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();  // the clock's reading now (advances within a frame when real)
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedStep();

    /// Replaces the real clock (seconds); pass nothing to use the steady system clock.
    static void UseClock(std::function<double()> clock);
    /// Stepped clock: each BeginFrame advances real time by exactly dt.
    static void UseSteppedClock(double dt = 1.0 / 60.0);
    /// Starts a new frame: reads the clock, computes deltas (capped at maxDelta), counts the frame.
    static void BeginFrame(float maxDelta = 0.1f);
    /// Back to time zero (tests and engine start-up).
    static void Reset();

    // Used by the fixed-step loop.
    static void EnterFixedStep();
    static void LeaveFixedStep();
};

}  // namespace engine
