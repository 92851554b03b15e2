// The slot machine's screen while its reels spin: one whole headless frame (540 x 960, null render
// device, stepped clock) of the view built from its prefab with six prizes, the three reels kept
// scrolling (each starts again as soon as it stops), the counters, title and play button on its
// canvas. Goal: at most half of BM_PlayScreenFrame (bench/game). Heap allocations per frame are
// counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/headless_bench.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "sdk/features/install_features.h"
#include "sdk/features/slot/lumo_slot_view.h"
#include "sdk/features/slot/scroll_machine.h"
#include "sdk/features/slot/slot_model.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace {

using namespace engine;

struct SlotScreen {
    std::unique_ptr<Application> app;
    sdk::LumoSlotView* view = nullptr;

    SlotScreen() {
        bench::UseFreshDataFolder("br-slot-bench");
        app = std::make_unique<Application>(bench::HeadlessOptions());
        Random::Seed(7);
        RegisterEngineComponents();
        sdk::InstallFeatures();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        // The start reply's part the view reads: six prizes, five plays per opening.
        sdk::SlotModel& model = sdk::SlotModel::Instance();
        model.sceneType = sdk::SceneType::Slot;
        for (int i = 1; i <= 6; ++i) {
            sdk::HVAward award;
            award.id = std::to_string(i);
            award.sysCode = "GOLD_COIN";
            award.amount = 0.01 * i;
            model.config.awards.push_back(award);
        }
        sdk::HVAds ads;
        ads.levelMax = 20;
        ads.levelMaxPerRound = 5;
        model.commonData.ads = ads;
        sdk::SDKUIManager::Instance().ShowView(sdk::SceneType::Slot, nullptr);
        app->Step(60);  // built and scaled in
        GameObject* go = sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Slot);
        view = go ? go->GetComponent<sdk::LumoSlotView>() : nullptr;
    }

    // Starts every reel that has stopped, on a stop that changes each time.
    void KeepSpinning() {
        static int stop = 0;
        for (sdk::ScrollMachine* reel : {view->match1, view->match2, view->match3})
            if (!reel->scrolling()) reel->StartScroll(1 + (stop++ % 6), nullptr);
    }
};

SlotScreen* gSlot = nullptr;

void BM_SlotFrame(benchmark::State& state) {
    if (!gSlot->view) {
        state.SkipWithError("the slot view did not open");
        return;
    }
    gSlot->KeepSpinning();
    gSlot->app->Step(60);  // all three reels are moving
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        gSlot->KeepSpinning();
        gSlot->app->Step(1);
    }
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    const RenderStats& drawn = gSlot->app->renderSystem().lastFrame();
    Vec2 screen = gSlot->app->screenSize();
    state.counters["fill_ratio"] = drawn.pixelsFilled / double(screen.x * screen.y);
    state.counters["draw_calls"] = drawn.drawCalls;
}
BENCHMARK(BM_SlotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetEchoToStderr(false);
    auto slot = std::make_unique<SlotScreen>();
    gSlot = slot.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gSlot = nullptr;
    slot.reset();
    return 0;
}
