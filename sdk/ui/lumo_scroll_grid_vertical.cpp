/*
 * Shows a long vertical list with just enough cell objects to cover the viewport plus one row.
 * Init builds the viewport, mask and content and measures the template, SetCellCount sizes the
 * content, and BuildCells makes the objects. On scrolling, OnValueChange moves cells that left the
 * window to its other end, and RefreshCell works out the new index from the position and calls the
 * listeners. A cell's position is therefore the source of its index, and the placing and reading
 * formulas must stay in step.
 */
#include "sdk/ui/lumo_scroll_grid_vertical.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/lumo_scroll_rect_control.h"

namespace sdk {

namespace {

// Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3, and 0 cells give 0.
int RowsFor(int count, int columns) {
    return columns > 0 ? (count + columns - 1) / columns : 0;
}

std::shared_ptr<engine::Sprite> OnePixel() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        auto texture = std::make_shared<engine::Texture>(1, 1);
        texture->SetPixel(0, 0, 0xffffffffu);
        return engine::Sprite::FromTexture(texture, "ScrollGridMask");
    }();
    return sprite;
}

engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent, true);
    engine::RectTransform* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->SetLocalScale(1);
    return rt;
}

}  // namespace

engine::ui::ListenerToken LumoScrollGridVertical::AddCellListener(CellListener listener) {
    engine::ui::ListenerToken token = onCellUpdateList.AddListener(std::move(listener));
    // Cells that already exist are refreshed, so a listener added late still gets to fill them.
    RefreshAllCells();
    return token;
}

float LumoScrollGridVertical::ViewportHeight() const {
    return viewport_ ? viewport_->rect().height : 0;
}

void LumoScrollGridVertical::Init() {
    // Without a template inited stays false, so the next SetCellCount tries again.
    if (!tempCell) {
        SdkLog::Error("tempCell不能为空！");
        return;
    }
    inited = true;
    tempCell->SetActive(false);
    scrollRect = gameObject()->GetComponent<engine::ui::ScrollRect>();
    if (!scrollRect) scrollRect = gameObject()->AddComponent<engine::ui::ScrollRect>();
    scrollRect->horizontal = false;
    scrollRect->vertical = true;

    viewport_ = Stretched("viewport", transform());
    auto* maskImage = viewport_->gameObject()->AddComponent<engine::ui::Image>();
    maskImage->SetSprite(OnePixel());
    viewport_->gameObject()->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    // Top-anchored and full width, so a new height keeps the top where it is.
    content_ = Stretched("content", viewport_);
    content_->anchorMin = {0, 1};
    content_->pivot = {0.5f, 1};
    content_->sizeDelta = {0, ViewportHeight()};
    scrollRect->viewport = viewport_;
    scrollRect->content = content_;

    const engine::Rect cell = tempCell->rectTransform() ? tempCell->rectTransform()->rect() : engine::Rect{};
    cellWidth = cell.width;
    // Spacing counts as part of the cell height, so all later row arithmetic uses one step: height
    // 50 and spacing 10 give 60.
    cellHeight = cell.height + spacing;
    const engine::Rect view = viewport_->rect();
    // A view 320 wide and 400 high with cells of 100 by 60 gives 3 columns and ceil(6.67) = 7
    // rows. At least one column is kept even when the cell is wider than the view.
    col = cellWidth > 0 ? std::max(1, int(view.width / cellWidth)) : 1;
    row = cellHeight > 0 ? int(std::ceil(view.height / cellHeight)) : 0;

    valueToken_ = scrollRect->onValueChanged.AddListener([this](engine::Vec2) { OnValueChange(); });
    BuildCells();
}

void LumoScrollGridVertical::SetCellCount(int count) {
    cellCount = std::max(0, count);
    if (!inited) Init();
    if (!inited) return;
    const float rows = float(RowsFor(cellCount, col));
    // The content is never shorter than the viewport; beyond that it is the rows plus the bottom
    // margin.
    content_->sizeDelta.y = std::max(ViewportHeight(), bottom + cellHeight * rows);
    BuildCells();
}

void LumoScrollGridVertical::BuildCells() {
    if (!inited) return;
    // The loop runs to row inclusive, which adds the spare row that covers a partly scrolled one:
    // 7 rows and 3 columns give at most 24 objects.
    for (int r = 0; r <= row; ++r) {
        for (int c = 0; c < col; ++c) {
            const int i = c + col * r;
            // Indices run in creation order, so the list's size tells which cells exist already.
            // Objects are added but not removed here; RefreshCell hides the surplus when the count
            // falls.
            if (i >= cellCount || i < int(cellList.size())) continue;
            engine::GameObject* cell = engine::Instantiate(tempCell, content_);
            cell->SetActive(true);
            engine::RectTransform* rt = cell->rectTransform();
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->pivot = {0.5f, 0.5f};
            rt->SetLocalScale(1);
            rt->anchoredPosition = {cellWidth * float(c) + cellWidth / 2,
                                    -cellHeight * float(r) - cellHeight / 2};
            auto* gridCell = cell->GetComponent<LumoScrollGridCell>();
            if (!gridCell) gridCell = cell->AddComponent<LumoScrollGridCell>();
            gridCell->SetObjIndex(i);
            cellList.emplace_back(cell);
        }
    }
    RefreshAllCells();
}

void LumoScrollGridVertical::RefreshAllCells() {
    for (auto& ref : cellList)
        if (engine::GameObject* cell = ref.get()) RefreshCell(cell);
}

void LumoScrollGridVertical::RefreshCell(engine::GameObject* cell) {
    if (cellWidth <= 0 || cellHeight <= 0) return;
    const engine::Vec2 p = cell->rectTransform()->anchoredPosition;
    // Positions are exact multiples of the cell size: round rather than take the ceiling, which a
    // float error above the multiple would push a whole cell on.
    const int column = int(std::lround((p.x - cellWidth / 2) / cellWidth));
    const int r = std::abs(int(std::lround((p.y + cellHeight / 2) / cellHeight)));
    // Reverses the placement in BuildCells: with cells of 100 by 60 in 3 columns, position (150,
    // -150) gives column 1 and row 2, so index 1 + 2 * 3 = 7.
    const int index = column + r * col;
    auto* gridCell = cell->GetComponent<LumoScrollGridCell>();
    gridCell->UpdatePos(column, r, index);
    // A cell past the end is hidden but keeps its place, so it can show again once the count
    // grows; listeners are not called for it.
    if (index >= cellCount || r >= RowsFor(cellCount, col)) {
        cell->SetActive(false);
        return;
    }
    if (!cell->activeSelf()) cell->SetActive(true);
    onCellUpdateList.Invoke(gridCell);
}

void LumoScrollGridVertical::OnValueChange() {
    if (!inited || cellHeight <= 0) return;
    // Moving by this whole window keeps the column and lands on a free row, so no two cells share
    // a slot. With 8 rows of 60 it is 480: at top 100 the cell at y -30 lies above the view, goes
    // to -510 and becomes row 8, provided the content is higher than 510.
    const float window = cellHeight * float(row + 1);
    const float contentHeight = content_->rect().height;
    const float top = content_->anchoredPosition.y;
    for (auto& ref : cellList) {
        engine::GameObject* cell = ref.get();
        if (!cell) continue;
        engine::RectTransform* rt = cell->rectTransform();
        float y = rt->anchoredPosition.y;
        const float start = y;
        // A jump (to the top, or a fast fling) can pass several windows in one change.
        while (top + y > cellHeight / 2 && y - window > -contentHeight) y -= window;
        while (top + y < cellHeight / 2 - window && y + window < 0) y += window;
        if (y != start) {
            rt->anchoredPosition.y = y;
            RefreshCell(cell);
        }
    }
}

void LumoScrollGridVertical::ScrollToTop() {
    if (!inited) return;
    // Leftover scroll speed is stopped first, as it would carry the content away from the top
    // again.
    scrollRect->StopMovement();
    content_->anchoredPosition.y = 0;
    // The position was set directly on the content, so the cells are moved back by hand here.
    OnValueChange();
}

void RegisterScrollGridComponents() {
    engine::RegisterComponent<LumoScrollRectControl>("LumoScrollRectControl");
    namespace jr = engine::json_read;
    engine::RegisterComponent<LumoScrollGridCell>("LumoScrollGridCell");
    engine::RegisterComponent<LumoScrollGridVertical>(
        "LumoScrollGridVertical",
        [](LumoScrollGridVertical& g, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "tempCell", g.tempCell);
            // The field's present value is passed as the fallback for a missing key.
            g.bottom = jr::Float(j, "bottom", g.bottom);
            g.spacing = jr::Float(j, "spacing", g.spacing);
        });
}

}  // namespace sdk
