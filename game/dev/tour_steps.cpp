#include "game/dev/tour_steps.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "game/dev/guide_tour.h"
#include "game/dev/screen_tour.h"
#include "game/dev/sdk_popup_closer.h"
#include "game/sdk_facade/sdk_screens.h"

engine::Task WaitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

namespace {

// The topmost covering SDK screen is one the step keeps open.
bool KeptOnTop(const std::vector<std::string>& keep) {
    if (keep.empty()) return false;
    for (const SdkScreen& s : ShownSdkScreens())
        if (s.blocking) return std::find(keep.begin(), keep.end(), s.name) != keep.end();
    return false;
}

// A failed tour stays here: the engine quits at the end of this frame.
engine::Task Park() {
    co_await engine::WaitUntil{[] { return false; }};
}

}  // namespace

void TourSteps::Fail(const std::string& why) {
    failed_ = true;
    engine::Log::Error("tour: " + why);
    ScreenTour::exitCode = 1;
    engine::Engine::Get()->Quit();
}

engine::Task TourSteps::Wait(const std::string& what, std::function<bool()> reached,
                             const StepOptions& options) {
    if (failed_) co_await Park();
    for (int frame = 0;; ++frame) {
        if (reached()) co_return;
        if (frame >= options.limit) {
            Fail("could not reach " + what + " within " + std::to_string(options.limit) + " frames");
            co_await Park();
        }
        // A guide on screen is followed as a player would: it waits for nothing else.
        const bool covered = (!KeptOnTop(options.keep) && CloseSdkPopups()) || WalkGuide();
        if (!covered && options.poke && frame % std::max(1, options.pokeEvery) == 0) options.poke();
        co_await engine::NextFrame{};
    }
}

engine::Task TourSteps::Reach(std::string name, std::function<bool()> reached, StepOptions options) {
    options.keep.push_back(name);  // an SDK screen being shot is not said no to
    co_await Wait(name, reached, options);
    // The screen settles uncovered: a popup that opens meanwhile is closed and the wait starts again.
    const int settleFrames = int(options.settle * 60);
    for (int quiet = 0, frame = 0; quiet < settleFrames; ++frame) {
        if (frame >= options.limit || !reached()) {
            Fail(name + (reached() ? " stayed covered by SDK popups" : " closed before its shot") +
                 " (after " + std::to_string(frame) + " frames)");
            co_await Park();
        }
        quiet = KeptOnTop(options.keep) || !CloseSdkPopups() ? quiet + 1 : 0;
        co_await engine::NextFrame{};
    }
    Shoot(name, true);
    co_await WaitFrames(2);
}

void TourSteps::Shoot(const std::string& name, bool shown) {
    if (!shown) {
        Fail(name + " was not on screen for its shot");
        return;
    }
    if (auto* rs = engine::RenderSystem::Get()) rs->RequestScreenshot(folder_ + "/" + name + ".png");
    shots_.push_back(name);
    engine::Log::Info("tour: " + name);
}

engine::Task TourSteps::Await(std::string what, std::function<bool()> reached, StepOptions options) {
    co_await Wait(what, reached, options);
}

engine::Task TourSteps::Finish() {
    if (failed_) co_await Park();
    co_await WaitFrames(2);
    for (const std::string& name : shots_)
        if (!engine::Files::Exists(folder_ + "/" + name + ".png")) {
            Fail("the shot of " + name + " was not written");
            co_await Park();
        }
    engine::Log::Info("tour: " + std::to_string(shots_.size()) + " screens written to " + folder_);
    ScreenTour::exitCode = 0;
    engine::Engine::Get()->Quit();
}
