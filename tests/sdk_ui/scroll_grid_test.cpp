// The recycling grid and bottom detection on a headless phone screen, driven by drags and wheel
// turns as a player would scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"

using namespace engine;
using sdk::LumoScrollGridCell;
using sdk::LumoScrollGridVertical;

namespace {

class ScrollGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        logSub = Log::Subscribe([this](const LogEntry& e) { logs.push_back(e.message); });
        AppOptions o;
        o.headless = true;
        o.headlessPixels = false;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->ok());
        ui::RegisterUiComponents();
        ui::RegisterWidgetComponents();
        Camera::main() = Camera{};
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        GameObject* go = GameObject::Create("Canvas", nullptr, true);
        go->AddComponent<ui::CanvasScaler>();
        canvas = go->AddComponent<ui::Canvas>();
        canvas->UpdatePlacement();
    }
    void TearDown() override {
        app.reset();
        Log::Unsubscribe(logSub);
    }

    /// A list of width x height canvas units with a cell template of cellSize; 1080-wide canvas.
    LumoScrollGridVertical* MakeGrid(Vec2 size, Vec2 cellSize, float spacing = 0, bool withTemplate = true) {
        GameObject* list = GameObject::Create("List", canvas->rectTransform(), true);
        list->rectTransform()->sizeDelta = size;
        list->AddComponent<ui::ScrollRect>()->movementType = ui::ScrollRect::MovementType::Clamped;
        auto* grid = list->AddComponent<LumoScrollGridVertical>();
        if (withTemplate) {
            GameObject* cell = GameObject::Create("Cell", list->transform(), true);
            cell->rectTransform()->sizeDelta = cellSize;
            cell->AddComponent<ui::Image>();
            grid->tempCell = cell;
        }
        grid->spacing = spacing;
        app->Step();
        return grid;
    }

    /// Item index shown by each visible cell, sorted.
    static std::vector<int> Shown(LumoScrollGridVertical* grid) {
        std::vector<int> out;
        for (auto& ref : grid->cellList)
            if (GameObject* cell = ref.get(); cell && cell->activeSelf())
                out.push_back(cell->GetComponent<LumoScrollGridCell>()->index());
        std::sort(out.begin(), out.end());
        return out;
    }

    Vec2 ScreenOf(RectTransform* rt) const {
        return canvas->WorldToScreen(rt->TransformPoint(rt->rect().center()));
    }

    /// A finger drag by dy screen pixels over the list, 10 pixels a frame.
    void Drag(RectTransform* over, float dy) {
        Vec2 start = ScreenOf(over);
        Input::PushPointer({1, PointerPhase::Down, start});
        app->Step();
        const int steps = int(std::abs(dy) / 10);
        for (int i = 1; i <= steps; ++i) {
            Input::PushPointer({1, PointerPhase::Move, start + Vec2{0, dy * float(i) / float(steps)}});
            app->Step();
        }
        Input::PushPointer({1, PointerPhase::Up, start + Vec2{0, dy}});
        app->Step();
    }

    std::unique_ptr<Application> app;
    ui::Canvas* canvas = nullptr;
    std::vector<std::string> logs;
    LogSubscription logSub = 0;
};

// 25 items in one column with 10 visible rows: 11 cells; scrolled to the end they show 14 to 24,
// and every cell was filled only with items below the count.
TEST_F(ScrollGridTest, BuildsTheWindowOnlyAndRecyclesItToTheEnd) {
    LumoScrollGridVertical* grid = MakeGrid({400, 1000}, {400, 100});
    std::map<int, int> filled;
    grid->AddCellListener([&](LumoScrollGridCell* cell) {
        EXPECT_LT(cell->index(), grid->cellCount);
        ++filled[cell->index()];
    });
    grid->SetCellCount(25);
    app->Step();
    EXPECT_EQ(grid->col, 1);
    EXPECT_EQ(grid->row, 10);
    EXPECT_EQ(grid->cellList.size(), 11u);
    EXPECT_EQ(Shown(grid), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FLOAT_EQ(grid->content()->rect().height, 2500);

    grid->scrollRect->SetVerticalNormalizedPosition(0);  // the end of the list
    app->Step();
    EXPECT_EQ(Shown(grid), (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(grid->cellList.size(), 11u) << "scrolling moves cells, it never builds more";
    EXPECT_EQ(filled.count(24), 1u);

    grid->ScrollToTop();  // a jump across the whole list at once
    app->Step();
    EXPECT_EQ(Shown(grid), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Columns, a narrow viewport, counts that shrink to zero and grow again while shown.
TEST_F(ScrollGridTest, CountsColumnsAndShrinkingOrGrowingLists) {
    struct Case {
        const char* name;
        Vec2 view, cell;
        int count;
        int cols, cells;
    };
    const Case cases[] = {
        {"three columns", {900, 500}, {300, 100}, 40, 3, 18},
        {"narrower than one cell", {200, 500}, {300, 100}, 40, 1, 6},
        {"shorter than the view", {900, 500}, {300, 100}, 4, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LumoScrollGridVertical* grid = MakeGrid(c.view, c.cell);
        grid->SetCellCount(c.count);
        app->Step();
        EXPECT_EQ(grid->col, c.cols);
        EXPECT_EQ(int(grid->cellList.size()), c.cells);
        EXPECT_EQ(int(Shown(grid).size()), std::min(c.count, c.cells));
        EXPECT_GE(grid->content()->rect().height, c.view.y);

        grid->SetCellCount(0);
        EXPECT_TRUE(Shown(grid).empty()) << "a count of 0 hides every cell";
        EXPECT_FLOAT_EQ(grid->content()->rect().height, c.view.y) << "and shrinks the content to the view";
        grid->SetCellCount(-3);
        EXPECT_EQ(grid->cellCount, 0);

        grid->SetCellCount(c.count + 60);  // the next page arrived while the list is shown
        EXPECT_EQ(int(Shown(grid).size()), (grid->row + 1) * grid->col);
        EXPECT_EQ(Shown(grid).front(), 0);
        engine::Destroy(grid->gameObject(), 0);
        app->Step();
    }
}

TEST_F(ScrollGridTest, WithoutATemplateItLogsAndStaysIdle) {
    LumoScrollGridVertical* grid = MakeGrid({400, 1000}, {400, 100}, 0, false);
    grid->SetCellCount(5);
    EXPECT_FALSE(grid->inited);
    EXPECT_TRUE(grid->cellList.empty());
    EXPECT_NE(
        std::find_if(logs.begin(), logs.end(),
                     [](const std::string& l) { return l.find("tempCell不能为空！") != std::string::npos; }),
        logs.end());
}

// Dragging and turning the wheel through a long list keeps every visible row filled with the item
// it shows, with no item shown twice; bottom detection asks once per gesture that ends at the end.
TEST_F(ScrollGridTest, DragsAndWheelKeepRowsConsistentAndReportTheBottom) {
    LumoScrollGridVertical* grid = MakeGrid({600, 1000}, {600, 120}, 10);
    std::map<GameObject*, int> content;  // what each cell was last filled with
    grid->AddCellListener([&](LumoScrollGridCell* cell) { content[cell->gameObject()] = cell->index(); });
    grid->SetCellCount(30);
    auto* control = grid->gameObject()->AddComponent<sdk::LumoScrollRectControl>();
    int bottoms = 0;
    control->OnBottom = [&] { ++bottoms; };
    app->Step();

    auto consistent = [&] {
        std::set<int> seen;
        for (auto& ref : grid->cellList) {
            GameObject* cell = ref.get();
            if (!cell->activeSelf()) continue;
            const int index = cell->GetComponent<LumoScrollGridCell>()->index();
            EXPECT_EQ(content[cell], index) << "a visible cell shows the item of its place";
            EXPECT_TRUE(seen.insert(index).second) << "item " << index << " shown twice";
        }
    };
    Drag(grid->rectTransform(), 300);  // finger up: later rows
    consistent();
    EXPECT_EQ(bottoms, 0);
    for (int i = 0; i < 40; ++i) {
        Input::PushPointer({0,
                            PointerPhase::Scroll,
                            ScreenOf(grid->rectTransform()),
                            {0, -60}});  // one notch, as the platform sends it
        app->Step();
    }
    consistent();
    EXPECT_NEAR(grid->scrollRect->verticalNormalizedPosition(), 0, 1e-4) << "the wheel reached the end";
    EXPECT_EQ(bottoms, 1) << "the wheel reaching the bottom asks once";
    Drag(grid->rectTransform(), 50);  // a drag that ends at the bottom
    EXPECT_EQ(bottoms, 2);
    Drag(grid->rectTransform(), -200);  // one that ends above it
    EXPECT_EQ(bottoms, 2);
    consistent();
    EXPECT_LE(int(grid->cellList.size()), (grid->row + 1) * grid->col);
}

}  // namespace
