// BM_TurntableFrame: one whole headless frame (540x960, null render device) of the prize wheel's
// view while its wheel turns: the turning tween, the pegs' physics against the pointer, the ticks
// and the view's canvas. The wheel is started again whenever it stops, so every frame measured is
// one of a turning wheel. Heap allocations per iteration are counted. Goal: at most 0.5x
// BM_PlayScreenFrame (bench/game).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/headless_bench.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/effects_components.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/features/install_features.h"
#include "sdk/features/turntable/lumo_turntable_view.h"
#include "sdk/features/turntable/turntable_model.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace {

using namespace engine;

struct WheelScreen {
    std::unique_ptr<Application> app;
    sdk::LumoTurntableView* view = nullptr;

    WheelScreen() {
        bench::UseFreshDataFolder("br-wheel-bench");
        app = std::make_unique<Application>(bench::HeadlessOptions());
        RegisterEngineComponents();
        RegisterEffectsComponents();
        sdk::InstallFeatures();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        sdk::SDKGaming::Create();

        // The wheel of the sandbox's default prizes; the prize won pays nothing, so no settlement
        // opens over the wheel, and the round never ends.
        sdk::TurntableModel& model = sdk::TurntableModel::Instance();
        model.sceneType = sdk::SceneType::Turntable;
        const double amounts[] = {0.01, 100, 0.02, 300, 0.05, 0, 0.10, 1.00};
        for (int i = 0; i < 8; ++i)
            model.config.awards.push_back({.id = std::to_string(i + 1),
                                           .sysCode = i % 2 ? "SILVER_COIN" : "GOLD_COIN",
                                           .amount = amounts[i]});
        model.commonData.ads = sdk::HVAds{};
        model.commonData.ads->levelMax = 1 << 30;
        model.commonData.ads->levelMaxPerRound = 1 << 30;
        model.commonData.award = model.config.awards[5];
        sdk::SDKUIManager::Instance().ShowView(sdk::SceneType::Turntable, nullptr);
        app->Step(60);
        GameObject* go = sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Turntable);
        view = go ? go->GetComponent<sdk::LumoTurntableView>() : nullptr;
    }

    void Frame() {
        if (!view->Spinning()) view->Turn();
        app->Step(1);
    }
};

WheelScreen* gWheel = nullptr;

void BM_TurntableFrame(benchmark::State& state) {
    for (int i = 0; i < 120; ++i) gWheel->Frame();  // warm: every slice and label drawn once
    long long before = bench::HeapAllocations();
    for (auto _ : state) gWheel->Frame();
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    const RenderStats& drawn = gWheel->app->renderSystem().lastFrame();
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["slices"] = double(gWheel->view->items.size());
}
BENCHMARK(BM_TurntableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetEchoToStderr(false);
    auto wheel = std::make_unique<WheelScreen>();
    if (!wheel->view) {
        std::fprintf(stderr, "the wheel's view did not open\n");
        return 1;
    }
    gWheel = wheel.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWheel = nullptr;
    return 0;
}
