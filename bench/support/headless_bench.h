// What the benchmarks that run the engine headless share: the application's options, a fresh data
// folder, the allocation counter's report, and a component that keeps a heap of bodies moving.
#pragma once
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/platform/application.h"

namespace engine {
class Rigidbody2D;
}

namespace bench {

/// A 540 x 960 headless application on the stepped clock with the null render device: each frame
/// builds its draw list and rasterises nothing.
engine::AppOptions HeadlessOptions();

/// Makes a fresh, empty temporary folder of this name the data folder.
void UseFreshDataFolder(const std::string& name);

/// Heap allocations per iteration, as the counter "allocs_per_iter".
void ReportAllocations(benchmark::State& state, long long allocations);

/// Keeps a heap awake: each fixed step the next body, in turn, gets an upward impulse.
class Stirrer : public engine::Component {
public:
    std::vector<engine::Rigidbody2D*> bodies;
    float kick = 0.8f;
    void FixedUpdate() override;

private:
    size_t next_ = 0;
};

}  // namespace bench
