/*
 * Hosts the engine on SDL: the constructor picks a render device, creates the engine and hooks
 * input, back key, rendering, web answers and saving into the stages of a frame. Run then repeats
 * RunFrame, and everything else happens inside those hooks. PumpEvents translates SDL events into
 * engine input, with positions in output pixels and y pointing up. A failed start leaves ok_ false
 * and the engine missing, so ok() has to be checked before engine(), renderSystem() or Step is
 * used. Settings are saved at several points because a phone may end the app without a normal
 * exit.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/back_key.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {
// Not owned. The constructor sets it, and the destructor clears it only if it still points to the
// application being destroyed.
Application* gApp = nullptr;

// The system may end a backgrounded app without another frame: these events come through a watch,
// on the thread that raised them (Android's Java thread), so settings are saved before returning.
int SaveOnSystemEvents(void*, SDL_Event* e) {
    if (e->type == SDL_APP_TERMINATING || e->type == SDL_APP_LOWMEMORY) Settings::Save();
    // SDL ignores the result of an event watch, so the event still reaches PumpEvents.
    return 0;
}

// Covers only keys that act as commands; typed characters arrive as SDL_TEXTINPUT. Key::None tells
// the caller to push nothing.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::None;
    }
}
}  // namespace

AppOptions ParseAppOptions(int argc, char** argv, AppOptions o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](int& out) {
            // Advancing i consumes the value, so it is not read as a flag in the next round. A
            // flag at the very end keeps its default, and text that is no number becomes 0.
            if (i + 1 < argc) out = std::atoi(argv[++i]);
        };
        if (a == "--width")
            next(o.width);
        else if (a == "--height")
            next(o.height);
        else if (a == "--frames")
            next(o.frames);
        else if (a == "--screenshot" && i + 1 < argc)
            o.screenshotPath = argv[++i];
        else if (a == "--frame-log" && i + 1 < argc)
            o.frameLogPath = argv[++i];
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--stepped")
            o.steppedClock = o.awaitAnswers = true;
    }
    // Also catches unreadable sizes: "--width abc" gives 0 and ends up as 64.
    if (o.width < 64) o.width = 64;
    if (o.height < 64) o.height = 64;
    return o;
}

Application::Application(AppOptions options) : options_(std::move(options)) {
    if (gApp) Log::Error("Application: a second application was created");
    gApp = this;
    if (options_.steppedClock)
        Time::UseSteppedClock();
    else
        Time::UseClock(nullptr);

    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    // Headless runs leave video out, so they also start on a machine without a display.
    if (!options_.headless) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0) {
        Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        return;
    }
    if (options_.headless) {
        device_ = options_.headlessPixels ? CreateSoftwareRenderDevice(options_.width, options_.height)
                                          : CreateNullRenderDevice(options_.width, options_.height);
        if (!device_) device_ = CreateNullRenderDevice(options_.width, options_.height);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // The software renderer's frame goes to the window as it is: otherwise SDL may present it
        // through a second, GL renderer, which without a GPU rasterises the whole frame once more
        // (the environment variable still overrides this).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, windowFlags);
        if (!window_) {
            Log::Error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
            return;
        }
        // The fallback renderer has no vsync; the delay in Run paces its frames.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) {
            Log::Error(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
            return;
        }
        device_ = CreateSdlRenderDevice(sdlRenderer_);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) rendererName_ = info.name;
        // Text input (the soft keyboard on a phone) starts only while an input field has focus.
        SDL_StopTextInput();
    }
    SDL_AddEventWatch(&SaveOnSystemEvents, nullptr);
    // The hooks below capture this and use the render system and device, so the engine must be
    // destroyed before any of them.
    engine_ = std::make_unique<Engine>();
    renderSystem_ = std::make_unique<RenderSystem>(device_.get());
    engine_->AddHook(Stage::Events, [this] { PumpEvents(); });
    // After the UI's dispatch (Stage::Pointer), where a focused text field takes its Escape.
    engine_->AddHook(Stage::Update, [] { BackKey::Dispatch(); });
    engine_->AddHook(Stage::Render, [this] { renderSystem_->Render(); });
    // Web request callbacks run on the main thread, just before coroutines resume.
    engine_->AddHook(Stage::Tasks, [await = options_.steppedClock && options_.awaitAnswers] {
        net::HttpClient& client = net::HttpClient::Shared();
        // A stepped frame takes almost no real time, so without this wait the number of frames
        // until an answer arrives would vary with the machine. The wait is bounded at 100 ms, and
        // a frame on the real clock never blocks here.
        if (await && client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        client.Poll();
    });
    engine_->AddHook(
        Stage::EndOfFrame,
        [] {
            Input::EndFrame();
            // Saving once at the end of the frame turns many changes in that frame into a single
            // write.
            if (Settings::dirty()) Settings::Save();
        },
        1000);
    engine_->OnPause([](bool paused) {
        if (paused) Settings::Save();
    });
    Audio::Init(!options_.headless);
    RegisterRenderComponents();
    RegisterAudioComponents();
    // Set last: each early return above leaves it false, and Run then returns 1 without touching
    // the engine.
    ok_ = true;
}

Application::~Application() {
    SDL_DelEventWatch(&SaveOnSystemEvents, nullptr);
    Settings::Save();
    engine_.reset();  // objects first: they may still talk to the renderer
    // The order follows who uses whom: the render system holds a plain pointer to the device, and
    // the device draws through the SDL renderer. The resets are explicit because members are
    // otherwise destroyed after this body, when SDL has already shut down.
    renderSystem_.reset();
    device_.reset();
    Audio::Shutdown();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    if (gApp == this) gApp = nullptr;
}

Application* Application::Get() {
    return gApp;
}

Vec2 Application::screenSize() const {
    // Falls back to the requested size when start-up failed before a device existed.
    return device_ ? device_->OutputSize() : Vec2{float(options_.width), float(options_.height)};
}

void Application::PumpEvents() {
    SDL_Event e;
    Vec2 out = screenSize();
    // Window coordinates may differ from output pixels on high-DPI screens.
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A 540 x 960 window with 1080 x 1920 output pixels gives a scale of 2. A click at (100,
        // 200) then becomes (200, 1920 - 400) = (200, 1520), because SDL counts y from the top and
        // the engine from the bottom.
        sx = out.x / float(ww);
        sy = out.y / float(wh);
    }
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_->Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_->SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_->SetPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine_->SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine_->SetPaused(false);
                break;
            case SDL_APP_TERMINATING:
                engine_->Quit();
                break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET:
                // After a reset the contents of textures on the GPU may be lost, so the uploaded
                // copies cannot be used any more.
                if (device_) device_->DropUploads();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events. Those are dropped here since the
                // finger events below deliver the same touch, which would otherwise press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::PushPointer({0,
                                    e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                    {e.button.x * sx, out.y - e.button.y * sy}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::PushPointer({0, PointerPhase::Move, {e.motion.x * sx, out.y - e.motion.y * sy}});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                // Flipped means the system has reversed the wheel values, and the factor turns
                // them back: a flipped preciseY of 0.5 scrolls by 0.5 * -60 = -30.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // One notch moves a list by about a row of a phone layout.
                constexpr float kUnitsPerNotch = 60;
                Input::PushPointer({0,
                                    PointerPhase::Scroll,
                                    {mx * sx, out.y - my * sy},
                                    Vec2{e.wheel.preciseX, e.wheel.preciseY} * (flip * kUnitsPerNotch)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The mouse's own events already came as pointer 0.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                PointerPhase ph = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                  : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                           : PointerPhase::Move;
                // Finger positions run from 0 to 1 across the window, so they are scaled by the
                // output size and not by sx and sy: (0.25, 0.75) on 1080 x 1920 becomes (270,
                // 480).
                Input::PushPointer(
                    {FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, ph == PointerPhase::Up),
                     ph,
                     {e.tfinger.x * out.x, (1 - e.tfinger.y) * out.y}});
                break;
            }
            case SDL_KEYDOWN:
                if (Key k = MapKey(e.key.keysym.sym); k != Key::None) {
                    // A held back key is one press: its repeats would close a panel each. Editing
                    // keys repeat as they do in any text field.
                    if (e.key.repeat && (k == Key::Back || k == Key::Escape)) break;
                    Input::PushKey(k);
                }
                break;
            case SDL_TEXTINPUT:
                Input::PushText(e.text.text);
                break;
            default:
                break;
        }
    }
}

int Application::FingerPointer(int64_t touch, int64_t finger, bool lifted) {
    // Platforms number fingers freely (large, negative, per touch device) while the event system
    // keeps a press and a drag per pointer id: ids are handed out here, small and never shared.
    size_t slot = fingers_.size();
    // Only fingers that are down can match, since a platform may reuse a finger number after a
    // lift.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].touch == touch && fingers_[i].finger == finger) {
            slot = i;
            break;
        }
    if (slot == fingers_.size()) {
        // The lowest free slot is reused before the list grows. With ids 1 and 2 down, lifting the
        // first frees slot 0, and the next finger gets id 1 again.
        slot = 0;
        while (slot < fingers_.size() && fingers_[slot].down) ++slot;
        if (slot == fingers_.size()) fingers_.emplace_back();
        fingers_[slot] = {touch, finger, true};
    }
    // The slot is freed but its id is still returned, so the Up event carries the same pointer id
    // as its Down. The added 1 keeps id 0 for the mouse.
    if (lifted) fingers_[slot].down = false;
    return int(slot) + 1;
}

void Application::Step(int n) {
    // Runs without pacing, frame log or a check for quit, unlike Run.
    for (int i = 0; i < n; ++i) engine_->RunFrame();
}

bool Application::Screenshot(const std::string& path) {
    bool done = renderSystem_->Screenshot(path);
    if (done)
        Log::Info("screenshot written to " + path);
    else
        Log::Error("screenshot failed: " + path);
    return done;
}

int Application::Run() {
    if (!ok_) return 1;
    if (!options_.frameLogPath.empty()) frameLog_.Open(options_.frameLogPath);
    int frames = 0;
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    while (!engine_->quitRequested()) {
        Uint64 start = SDL_GetPerformanceCounter();
        // The screenshot has to be requested before the frame that is to be captured. With a limit
        // of 3, last becomes true at frames == 2; with a limit of 0 it stays false.
        bool last = options_.frames > 0 && frames + 1 >= options_.frames;
        if (last && !options_.screenshotPath.empty())
            renderSystem_->RequestScreenshot(options_.screenshotPath);
        engine_->RunFrame();
        // The frame's work up to the present, without the wait for the next frame.
        const RenderStats& drawn = renderSystem_->lastFrame();
        frameLog_.Record(frames, double(SDL_GetPerformanceCounter() - start) / ticksPerMs, drawn.pixelsFilled,
                         drawn.drawCalls);
        ++frames;
        if (options_.frames > 0 && frames >= options_.frames) break;
        if (!options_.steppedClock && !options_.headless) {
            int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            double spent =
                double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            // At 60 frames per second and 10 ms of work about 6.67 ms remain, and the cast
            // shortens the delay to 6 ms. When vsync has already used up the frame's time, nothing
            // is left to wait for.
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        }
    }
    if (!options_.frameLogPath.empty()) {
        std::string summary = "frame log (" +
                              (rendererName_.empty() ? std::string("off-screen") : rendererName_) +
                              "): " + frameLog_.SummaryText();
        Log::Info(summary);
        std::printf("%s\n", summary.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace engine
