// The platform host: SDL start-up, a window or an off-screen device, the engine, and the loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/frame_log.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// How to run.
struct AppOptions {
    std::string title = "Bubble Reward";
    int width = 540, height = 960;
    /// No window and no audio device; drawing goes to an off-screen software device (or nowhere).
    bool headless = false;
    /// Off-screen drawing keeps pixels for screenshots; false draws nothing (benchmarks).
    bool headlessPixels = true;
    /// Every frame lasts exactly 1/60 s (tests); otherwise the real clock with frame pacing.
    bool steppedClock = false;
    /// On a stepped clock, each frame waits briefly for web answers in flight (whole stepped runs: the
    /// tour, the bot), so a run does not depend on the machine's load; tests that look at a request in
    /// flight leave it off.
    bool awaitAnswers = false;
    /// Quit after this many frames (0: run until closed).
    int frames = 0;
    /// Write a PNG of the last frame here before quitting.
    std::string screenshotPath;
    /// The window covers the screen (phones); width and height are then only a hint.
    bool fullscreen = false;
    /// Write one line per frame here (--frame-log) and a frame-time summary at exit.
    std::string frameLogPath;
};

/// Parses --width N --height N --frames N --screenshot PATH --frame-log PATH --headless --stepped;
/// unknown flags are left.
AppOptions ParseAppOptions(int argc, char** argv, AppOptions defaults = {});

/// Owns the platform pieces and runs the frame loop.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    static Application* Get();

    /// False when the platform could not start (the error was logged).
    bool ok() const { return ok_; }
    Engine& engine() { return *engine_; }
    RenderSystem& renderSystem() { return *renderSystem_; }
    RenderDevice* device() { return device_.get(); }
    const AppOptions& options() const { return options_; }
    /// Output size in pixels.
    Vec2 screenSize() const;

    /// Runs frames until quit or the frame limit; returns the process exit code.
    int Run();
    /// Runs exactly n frames now (tests).
    void Step(int n = 1);
    /// Saves the last frame as PNG.
    bool Screenshot(const std::string& path);
    /// Frame times of Run's frames so far.
    const FrameLog& frameLog() const { return frameLog_; }

private:
    void PumpEvents();
    /// The pointer id of a platform finger; a lifted finger's id goes to the next finger down.
    int FingerPointer(int64_t touch, int64_t finger, bool lifted);
    struct Finger {
        int64_t touch = 0, finger = 0;
        bool down = false;
    };
    AppOptions options_;
    bool ok_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderSystem> renderSystem_;
    FrameLog frameLog_;
    std::string rendererName_;     // the SDL renderer a window draws with
    std::vector<Finger> fingers_;  // pointer id i + 1 is fingers_[i]
};

}  // namespace engine
