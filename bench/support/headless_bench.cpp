/*
 * Gives headless benchmarks a repeatable start with fixed application options and an emptied data
 * folder. It also turns allocation counts into a per-iteration counter and keeps physics bodies
 * moving.
 */
#include "bench/support/headless_bench.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/files.h"
#include "engine/physics/rigidbody2d.h"

namespace bench {

engine::AppOptions HeadlessOptions() {
    engine::AppOptions o;
    o.headless = true;
    o.headlessPixels = false;
    o.steppedClock = true;
    o.width = 540;
    o.height = 960;
    return o;
}

void UseFreshDataFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir.string());
}

void ReportAllocations(benchmark::State& state, long long allocations) {
    // The floor of 1 avoids dividing by zero; 500 allocations over 200 iterations report 2.5.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(double(allocations) / double(std::max<int64_t>(1, state.iterations())));
}

void Stirrer::FixedUpdate() {
    if (bodies.empty()) return;
    bodies[next_]->AddForce({0, kick}, engine::ForceMode2D::Impulse);
    // Wraps round: three bodies are kicked in the order 0, 1, 2, 0.
    next_ = (next_ + 1) % bodies.size();
}

}  // namespace bench
