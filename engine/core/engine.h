// The frame loop: one fixed order of stages, with hooks for the engine's subsystems.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

/// The stages of a frame, in the order they run.
enum class Stage {
    Events,      // platform events (window, keyboard, quit)
    Pointer,     // pointer dispatch to the UI and scene
    FixedStep,   // after each FixedUpdate pass: physics
    Update,      // after components' Update
    Tasks,       // before coroutines resume: network completions
    LateUpdate,  // after components' LateUpdate
    Animate,     // tweens, particles, animations
    Layout,      // after deferred destroys: rect layout
    Render,      // draw
    EndOfFrame,  // after end-of-frame tasks: settings flush, screenshots
    Count
};

/// Hook registration token.
using HookId = int;

/// Owns the scene and runs frames. One per process; Get() returns it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Get();

    Scene& scene() { return *scene_; }

    /// Adds a callback to a stage; lower order runs first within the stage.
    HookId AddHook(Stage stage, std::function<void()> fn, int order = 0);
    void RemoveHook(HookId id);

    /// Runs one whole frame.
    void RunFrame();
    /// Sends OnApplicationPause to every active component and runs pause hooks.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Adds a listener for application pause changes (settings flush, timers).
    HookId OnPause(std::function<void(bool)> fn);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// At most this many fixed steps run per frame, so a slow frame cannot spiral.
    int maxFixedStepsPerFrame = 5;

private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
    };
    void RunStage(Stage s);

    std::unique_ptr<Scene> scene_;
    std::vector<Hook> hooks_[int(Stage::Count)];
    std::vector<std::pair<HookId, std::function<void(bool)>>> pauseHooks_;
    HookId nextHook_ = 1;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
