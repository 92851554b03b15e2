// The preferred size of a long label (MeasureText, unwrapped and then wrapped at 800 units), for a
// Chinese paragraph of 40 and of 160 sentences: the cost must grow with the text, not with its
// square (goal: 160 sentences at most 5x 40 sentences; the ratio is printed at the end).
#include <benchmark/benchmark.h>

#include "bench/support/headless_bench.h"
#include "bench/support/ratio_reporter.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/text_layout.h"

namespace {

void BM_MeasureChineseParagraph(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    auto app = std::make_unique<engine::Application>(bench::HeadlessOptions());
    std::string text;
    for (int i = 0; i < int(state.range(0)); ++i) text += "无网络连接，请检查网络后重试。";
    engine::ui::TextSettings settings;
    settings.fontSize = 40;
    engine::Vec2 size;
    for (auto _ : state) {
        size = engine::ui::MeasureText(text, settings, 800);
        benchmark::DoNotOptimize(size);
    }
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
}

BENCHMARK(BM_MeasureChineseParagraph)->Name("BM_MeasureChinese40")->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureChineseParagraph)->Name("BM_MeasureChinese160")->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, {{"BM_MeasureChinese160", "BM_MeasureChinese40", 5}});
}
