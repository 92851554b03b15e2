// The testers' log console must never slow the game.
//
// BM_PlayScreenFrame: one whole headless frame of the booted game on level 1 (the board kept awake
// and stirred, the top bar and counters; a null render device), as in the game benchmark.
// BM_FrameWithConsole1000: the same frame with the log console open over 1,000 captured records.
// BM_Log1000LinesConsoleOpen: 1,000 engine log lines captured by the open console, whose record
// list is already full. Heap allocations are counted (global operator new); goals: the console
// frame at most 1.5x the plain frame, no allocation while logging into the full list.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/headless_bench.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "game/board/bubble.h"
#include "game/boot/boot_game.h"
#include "game/play/ui_game.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/lumo_log.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"

namespace {

using namespace engine;

constexpr float kKick = 0.8f;

struct PlayScreen {
    std::unique_ptr<Application> app;

    PlayScreen() {
        bench::UseFreshDataFolder("br-log-console-bench");
        app = std::make_unique<Application>(bench::HeadlessOptions());
        Random::Seed(7);
        game::BootGame({.startLevel = 1});
        sdk::SDKGaming::Create();
        app->Step(300);
        auto* stir = UIGame::Instance()->gameObject()->AddComponent<bench::Stirrer>();
        stir->kick = kKick;
        for (Bubble* b : UIGame::Instance()->bubbles) {
            b->body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
            b->body->WakeUp();
            stir->bodies.push_back(b->body);
        }
        UIGame::Instance()->stop = true;
        app->Step(120);
    }
};

PlayScreen* gScreen = nullptr;

void CloseConsole() {
    if (sdk::LumoLog::Instance) sdk::LumoLog::Instance->Close();
    gScreen->app->Step(2);
}

/// Opens the console and fills its list with 1,000 records.
sdk::LumoLog* OpenConsoleOver1000() {
    sdk::FeatureActions::Show(sdk::SceneType::Log);
    gScreen->app->Step(2);
    sdk::LumoLog* console = sdk::LumoLog::Instance;
    if (!console) return nullptr;
    console->ClearLog();
    for (int i = 0; i < 1000; ++i)
        engine::Log::Write(i % 7 == 0 ? LogType::Warning : LogType::Log,
                           "<color=#00FF00>POST</color> /api/game/start "
                           ",参数={\"data\":{\"gameCode\":\"Openbox__popup\"}} #" +
                               std::to_string(i));
    gScreen->app->Step(2);
    return console;
}

void BM_PlayScreenFrame(benchmark::State& state) {
    CloseConsole();
    long long before = bench::HeapAllocations();
    for (auto _ : state) gScreen->app->Step(1);
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithConsole1000(benchmark::State& state) {
    sdk::LumoLog* console = OpenConsoleOver1000();
    if (!console) {
        state.SkipWithError("the log console did not open");
        return;
    }
    long long before = bench::HeapAllocations();
    for (auto _ : state) gScreen->app->Step(1);
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    state.counters["records"] = sdk::FrameConst::logList.size();
    state.counters["line_objects"] = double(console->grid ? console->grid->cellList.size() : 0);
    CloseConsole();
}
BENCHMARK(BM_FrameWithConsole1000)->Unit(benchmark::kMicrosecond);

void BM_Log1000LinesConsoleOpen(benchmark::State& state) {
    if (!OpenConsoleOver1000()) {
        state.SkipWithError("the log console did not open");
        return;
    }
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back("<color=#00FF00>POST</color> /api/game/finished ,返回结果={\"code\":0} #" +
                        std::to_string(i));
    for (const std::string& l : lines) engine::Log::Info(l);  // every record has held such a line once
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::HeapAllocations();
        for (const std::string& l : lines) engine::Log::Info(l);
        allocations += bench::HeapAllocations() - before;
        state.PauseTiming();
        gScreen->app->Step(1);  // the console shows the new lines in the next frame
        state.ResumeTiming();
    }
    state.counters["allocs_per_1000_lines"] =
        benchmark::Counter(double(allocations) / double(std::max<int64_t>(1, state.iterations())));
    state.counters["records"] = sdk::FrameConst::logList.size();
    CloseConsole();
}
BENCHMARK(BM_Log1000LinesConsoleOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetEchoToStderr(false);
    auto screen = std::make_unique<PlayScreen>();
    gScreen = screen.get();
    bench::RatioReporter reporter("BM_FrameWithConsole1000", "BM_PlayScreenFrame", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gScreen = nullptr;
    screen.reset();
    return 0;
}
