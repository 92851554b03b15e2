// What scratching costs a frame, on the scratch card's real cover (544 x 320, Sprites/Rewards/
// Scratch/cover_0) drawn by the software SDL renderer, so every upload is a real copy into the
// device's texture.
//
// BM_ScratchDab: one dab of radius 50 at a fresh spot of the cover, then the draw that uploads its
// dirty rectangle. BM_ScratchFullUpload: the same draw after marking the whole texture changed.
// BM_ScratchDrag10: one drag event as the cover receives it: the pointer plus a curve of 10
// segments of 12 px each (the brush's screen spacing), erased in one pass and uploaded once.
// Goals: dab <= 1/10 of the full upload; drag <= 2x the dab (both ratios printed at the end). A
// fresh cover is copied in outside the timing whenever the spots run out, so every dab clears real
// pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/ratio_reporter.h"

#include "engine/io/resources.h"
#include "engine/render/render_device.h"
#include "sdk/features/scratch_card/scratch_surface.h"

namespace {

using engine::Vec2;

constexpr int kBrush = 50;

struct Bench {
    std::unique_ptr<engine::RenderDevice> device = engine::CreateSoftwareRenderDevice(64, 64);
    std::shared_ptr<engine::Texture> cover;
    sdk::ScratchSurface surface;
    std::vector<Vec2> spots;
    size_t next = 0;

    Bench() {
        cover = engine::Resources::LoadTexture("Sprites/Rewards/Scratch/cover_0");
        if (!cover) {
            cover = std::make_shared<engine::Texture>(544, 320);
            for (size_t i = 0; i < size_t(544) * 320; ++i) cover->pixels()[i * 4 + 3] = 255;
        }
        // Spots a brush apart: each dab clears a whole disc of untouched foil.
        for (int y = -120; y <= 120; y += 2 * kBrush)
            for (int x = -220; x <= 220; x += 2 * kBrush) spots.push_back({float(x), float(y)});
        Refill();
    }
    void Refill() {
        surface.Init(*cover);
        Draw();
        next = 0;
    }
    // A one-pixel quad: enough for the device to upload what changed, next to nothing to draw.
    void Draw() {
        const engine::Vertex v[3] = {{{0, 0}, engine::Color::White(), {0, 0}},
                                     {{1, 0}, engine::Color::White(), {1, 0}},
                                     {{0, 1}, engine::Color::White(), {0, 1}}};
        const int idx[3] = {0, 1, 2};
        device->DrawGeometry(surface.texture().get(), v, 3, idx, 3);
    }
    Vec2 NextSpot(benchmark::State& state) {
        if (next == spots.size()) {
            state.PauseTiming();
            Refill();
            state.ResumeTiming();
        }
        return spots[next++];
    }
};

Bench& B() {
    static Bench bench;
    return bench;
}

void BM_ScratchDab(benchmark::State& state) {
    Bench& b = B();
    long cleared = 0;
    for (auto _ : state) {
        const Vec2 p = b.NextSpot(state);
        cleared += b.surface.EraseAt(p.x, p.y, kBrush);
        b.Draw();
    }
    state.counters["pixels_per_dab"] = double(cleared) / double(state.iterations());
}
BENCHMARK(BM_ScratchDab)->Unit(benchmark::kMicrosecond);

void BM_ScratchFullUpload(benchmark::State& state) {
    Bench& b = B();
    for (auto _ : state) {
        b.surface.texture()->Apply();
        b.Draw();
    }
}
BENCHMARK(BM_ScratchFullUpload)->Unit(benchmark::kMicrosecond);

void BM_ScratchDrag10(benchmark::State& state) {
    Bench& b = B();
    long cleared = 0;
    for (auto _ : state) {
        const Vec2 p = b.NextSpot(state);
        // A finger moving right: 120 px from the spot's left, curving a little.
        const Vec2 start{p.x - 72, p.y - 6}, mid{p.x - 60, p.y}, end{p.x + 60, p.y};
        std::vector<Vec2> points{end};
        const std::vector<Vec2> curve = sdk::ScratchSurface::Beizier(start, mid, end, 10);
        points.insert(points.end(), curve.begin(), curve.end());
        cleared += b.surface.EraseStroke(points, kBrush);
        b.Draw();
    }
    state.counters["pixels_per_drag"] = double(cleared) / double(state.iterations());
}
BENCHMARK(BM_ScratchDrag10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(
        argc, argv,
        {{"BM_ScratchDab", "BM_ScratchFullUpload", 0.1}, {"BM_ScratchDrag10", "BM_ScratchDab", 2}});
}
