// One frame of scrolling the SDK's recycling grid, for a list of 100 and of 10,000 rows: the cost
// must not grow with the list (goal: 10,000 rows at most 1.5x 100 rows, the ratio printed at the
// end), and the grid never holds more than the visible cells plus one row (the counter "cells"
// against "window").
#include <benchmark/benchmark.h>

#include "bench/support/headless_bench.h"
#include "bench/support/ratio_reporter.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"

namespace {

void BM_ScrollGrid(benchmark::State& state) {
    const int rows = int(state.range(0));
    engine::Log::SetEchoToStderr(false);
    auto app = std::make_unique<engine::Application>(bench::HeadlessOptions());
    engine::ui::RegisterUiComponents();
    engine::ui::RegisterWidgetComponents();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<engine::ui::CanvasScaler>();
    canvasGo->AddComponent<engine::ui::Canvas>()->UpdatePlacement();

    engine::GameObject* list = engine::GameObject::Create("List", canvasGo->transform(), true);
    list->rectTransform()->sizeDelta = {900, 1400};
    list->AddComponent<engine::ui::ScrollRect>()->movementType =
        engine::ui::ScrollRect::MovementType::Clamped;
    engine::GameObject* cell = engine::GameObject::Create("Cell", list->transform(), true);
    cell->rectTransform()->sizeDelta = {900, 120};
    cell->AddComponent<engine::ui::Image>();
    engine::GameObject* label = engine::GameObject::Create("Label", cell->transform(), true);
    auto* grid = list->AddComponent<sdk::LumoScrollGridVertical>();
    grid->tempCell = cell;
    grid->spacing = 10;
    label->AddComponent<engine::ui::Text>();
    grid->AddCellListener([](sdk::LumoScrollGridCell* c) {
        // What a list owner does: write the row's text (the count of digits changes the label).
        if (auto* text = c->gameObject()->GetComponentInChildren<engine::ui::Text>())
            text->SetText(std::to_string(c->index()));
    });
    grid->SetCellCount(rows);
    app->Step(2);

    const float step = 47;  // units a frame: a steady fling, never a whole row
    for (auto _ : state) {
        engine::RectTransform* content = grid->content();
        if (content->anchoredPosition.y + step > content->rect().height - 1400) grid->ScrollToTop();
        grid->scrollRect->Scroll({0, -step});
        app->Step();
    }
    state.counters["cells"] = double(grid->cellList.size());
    state.counters["window"] = double((grid->row + 1) * grid->col);
}

BENCHMARK(BM_ScrollGrid)->Name("BM_ScrollGrid100")->Arg(100);
BENCHMARK(BM_ScrollGrid)->Name("BM_ScrollGrid10000")->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, {{"BM_ScrollGrid10000", "BM_ScrollGrid100", 1.5}});
}
