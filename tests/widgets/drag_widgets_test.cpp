/*
 * Plays finger drags, wheel turns and taps against scroll lists and a slider, and checks a
 * prefab-built layout. The tests build their rects by hand, step once so that sizes and positions
 * are settled, then alternate pointer events with frames and read the content offset or slider
 * value. Pointer positions are in screen pixels while offsets are in canvas units, at two units to
 * the pixel, so expected distances are twice the finger's travel. List content hangs from the top
 * edge: offset 0 shows the first rows and a growing y moves on to later ones.
 */
#include <vector>

#include "engine/io/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

class DragWidgetsTest : public WidgetUiTest {};

// A finger dragging a list: the content follows, stops at the end, and the end of the drag is
// reported to other handlers on the same object (bottom detection listens there).
TEST_F(DragWidgetsTest, FingerDragScrollsTheContent) {
    RectTransform* view = MakeRect("List", canvasRect(), {400, 400});
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = MakeRect("Content", view, {400, 1000}, {0.5f, 1});
    // Anchor and pivot both sit at the top edge, so y runs from 0 at the top to 1000 - 400 = 600
    // at the end.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // A second handler on the list's own object: it counts drag ends and shows that the ScrollRect
    // does not keep the event to itself.
    struct EndWatcher : UiBehaviour, IEndDragHandler {
        int ends = 0;
        void OnEndDrag(PointerEventData&) override { ++ends; }
    };
    auto* watcher = view->gameObject()->AddComponent<EndWatcher>();
    app->Step();

    Vec2 start = ScreenOf(view);
    Down(start);
    app->Step();
    for (int i = 1; i <= 10; ++i) {  // 10 screen pixels a frame = 20 canvas units at this scale
        Move(start + Vec2{0, 10.0f * i});
        app->Step();
    }
    EXPECT_TRUE(scroll->dragging());
    float moved = content->anchoredPosition.y;
    // The finger has gone 100 pixels, or 200 units. The lower bound leaves up to 50 units for the
    // drag threshold, and the upper one shows that the content never runs ahead of the finger.
    EXPECT_GT(moved, 150) << "content follows the finger (less the drag threshold)";
    EXPECT_LE(moved, 200.01f);
    // By the last step the finger is 600 pixels, or 1200 units, from its start, twice what the
    // content can scroll.
    for (int i = 11; i <= 60; ++i) {
        Move(start + Vec2{0, 10.0f * i});
        app->Step();
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600) << "clamped at the end of the content";
    Up(start + Vec2{0, 600});
    app->Step();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(watcher->ends, 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4) << "at the bottom";
}

// A second finger landing on a list that one finger drags: the list keeps following the first
// finger (no jump by the gap between them), and the second one lifting does not end that drag.
TEST_F(DragWidgetsTest, SecondFingerNeitherMovesNorEndsTheFirstFingersDrag) {
    RectTransform* view = MakeRect("List", canvasRect(), {400, 800});
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = MakeRect("Content", view, {400, 3000}, {0.5f, 1});
    content->anchorMin = content->anchorMax = {0.5f, 1};
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content rests exactly where the finger leaves it, which the exact
    // comparisons below rely on.
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    app->Step();

    // Both points lie inside the list, which is 800 units or 400 pixels high. They are 200 pixels
    // apart, so a mix-up of the fingers would show as a jump of about 400 units.
    Vec2 first = ScreenOf(view) + Vec2{0, 100}, second = ScreenOf(view) - Vec2{0, 100};
    Down(first, 1);
    app->Step();
    for (int i = 1; i <= 5; ++i) {
        Move(first + Vec2{0, 10.0f * i}, 1);
        app->Step();
    }
    ASSERT_TRUE(scroll->dragging());
    // Taken after the drag has begun, so the threshold is already spent and later distances
    // convert exactly.
    float before = content->anchoredPosition.y;
    Down(second, 2);
    app->Step();
    for (int i = 1; i <= 3; ++i) {  // well beyond the drag threshold
        Move(second + Vec2{0, 10.0f * i}, 2);
        app->Step();
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, before) << "the second finger does not scroll";
    // The first finger was last at 50 pixels, so this is a step of 10. Travel by the second finger
    // in between must not be added or subtracted.
    Move(first + Vec2{0, 60}, 1);
    app->Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, before + 20) << "10 screen pixels = 20 canvas units";
    Up(second + Vec2{0, 30}, 2);
    app->Step();
    EXPECT_TRUE(scroll->dragging()) << "the first finger is still down";
    // Another 10 pixels after the second finger has lifted: 40 units in total since the reading.
    Move(first + Vec2{0, 70}, 1);
    app->Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, before + 40);
    Up(first + Vec2{0, 70}, 1);
    app->Step();
    EXPECT_FALSE(scroll->dragging());

    // A drag the event system dropped (switched off under the finger) does not lock out the next.
    Down(first, 1);
    app->Step();
    for (int i = 1; i <= 3; ++i) {
        Move(first + Vec2{0, 10.0f * i}, 1);
        app->Step();
    }
    ASSERT_TRUE(scroll->dragging());
    // Finger 1 is still down and its release is never sent, so the drag can only be given up
    // because the event system was switched off.
    events->SetEnabled(false);
    app->Step();
    events->SetEnabled(true);
    // Read again, since the interrupted drag has moved the content in the meantime.
    before = content->anchoredPosition.y;
    Down(second, 2);
    app->Step();
    for (int i = 1; i <= 4; ++i) {
        Move(second + Vec2{0, 10.0f * i}, 2);
        app->Step();
    }
    // Only the direction is checked, because part of the 40 pixel travel goes to the drag
    // threshold.
    EXPECT_GT(content->anchoredPosition.y, before) << "the new finger scrolls";
    Up(second + Vec2{0, 40}, 2);
    app->Step();
    EXPECT_FALSE(scroll->dragging());
}

// The mouse wheel over a list (or over a child of it) scrolls it; the wheel elsewhere does not.
TEST_F(DragWidgetsTest, WheelOverAListScrollsIt) {
    RectTransform* view = MakeRect("List", canvasRect(), {400, 400});
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = MakeRect("Content", view, {400, 1000}, {0.5f, 1});
    content->anchorMin = content->anchorMax = {0.5f, 1};
    RectTransform* row = MakeRect("Row", content, {400, 100}, {0.5f, 1});
    // The row has its own Image and so can be hit itself; the wheel event then has to climb from
    // it to the ScrollRect on its ancestor.
    row->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    app->Step();

    // Sends one wheel event and runs one frame. The notches go in the y of the scroll delta, and
    // negative values raise the content offset.
    auto wheel = [&](Vec2 at, float notches) {
        Input::PushPointer({0, PointerPhase::Scroll, at, {0, notches}});
        app->Step();
    };
    wheel(ScreenOf(row), -2);  // towards the player: the list moves on to later rows
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 2 * scroll->scrollSensitivity);
    // From an offset of 2 notches, 5 notches back would end at -3, so the clamp has to stop it at
    // 0.
    wheel(ScreenOf(view), 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "clamped at the top";
    // The list reaches 100 pixels above the centre, so 250 is clear of it. The turn is towards
    // later rows, where there is room to scroll, so a wrongly delivered event would show.
    wheel(ScreenOf(canvasRect()) + Vec2{0, 250}, -3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "a wheel outside the list leaves it";
    EXPECT_FALSE(Input::pointerHeld()) << "a wheel is not a press";
}

TEST_F(DragWidgetsTest, SliderFollowsTapsAndDrags) {
    RectTransform* root = MakeRect("Volume", canvasRect(), {500, 60});
    RectTransform* fillArea = MakeRect("FillArea", root, {0, 0});
    fillArea->Stretch();
    // Zero size is intended: the slider places the fill by its anchors, so its width is purely a
    // share of the area.
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handleArea = MakeRect("HandleArea", root, {0, 0});
    handleArea->Stretch();
    RectTransform* handle = MakeRect("Handle", handleArea, {40, 0});
    handle->gameObject()->AddComponent<Image>();
    // Gives the bare track something to hit, since at value 0 the fill has no width and the handle
    // is far from the tapped point.
    root->gameObject()->AddComponent<Image>();
    auto* slider = root->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    app->Step();

    // The area's rect starts at its left edge, so 0.72 x 500 = 360 units further right stands for
    // 7.2 on the 0 to 10 range.
    Tap(ScreenOf(handleArea, {handleArea->rect().x + 0.72f * 500, 0}));  // 7.2 rounds to 7
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.7f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.7f);
    // Grabbing the handle and dragging far right ends at the maximum.
    Vec2 grab = ScreenOf(handle);
    Down(grab);
    app->Step();
    // 400 pixels is 800 units, more than the whole 500 wide track, so the value must stop at 10.
    Move(grab + Vec2{400, 0});
    app->Step();
    Up(grab + Vec2{400, 0});
    app->Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Two entries only: pressing the handle where it already stands changes no value and reports
    // nothing.
    EXPECT_EQ(seen, (std::vector<float>{7, 10}));
    slider->direction = Slider::Direction::RightToLeft;
    app->Step();
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0) << "full either way";
    // 2 of 10 is a share of 0.2, so the fill spans 0.8 to 1. The anchors move at once, without a
    // frame in between.
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.8f) << "reversed: the fill grows from the right";
}

// Layout fields come from prefabs as authored.
TEST_F(DragWidgetsTest, PrefabLayoutFieldsAreRead) {
    // The first two paddings are horizontal, the third is the top and the fourth the bottom. The
    // authored 10 x 10 size is only a start, as the fitter replaces it.
    constexpr const char* kPanel = R"({
      "name": "Panel", "rect": {"anchor": "top-left", "pivot": [0, 1], "size": [10, 10]},
      "components": [
        {"type": "VerticalLayoutGroup", "padding": [10, 10, 20, 0], "spacing": 6, "childAlignment": "UpperCenter",
         "childForceExpandWidth": false, "childForceExpandHeight": false},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}],
      "children": [
        {"name": "Title", "components": [{"type": "LayoutElement", "preferredWidth": 200, "preferredHeight": 50}]},
        {"name": "Grid", "components": [
          {"type": "GridLayoutGroup", "cellSize": [40, 40], "spacing": [4, 4], "constraint": "FixedColumnCount",
           "constraintCount": 3}],
         "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]}
      ]})";
    GameObject* panel = Prefab::BuildFromText(kPanel, canvasRect(), "panel test");
    ASSERT_NE(panel, nullptr);
    app->Step();
    RectTransform* rt = panel->rectTransform();
    // Width: padding 20 + max(200, grid 3 x 40 + 2 x 4 = 128); height: 20 + 50 + 6 + (2 x 40 + 4).
    EXPECT_NEAR(rt->size().x, 220, 1e-3);
    EXPECT_NEAR(rt->size().y, 160, 1e-3);
    auto* grid = rt->Find("Grid")->gameObject()->rectTransform();
    // Across, 10 of padding plus half the spare width, (200 - 128) / 2 = 36, gives 46; down, 20 +
    // 50 + 6 gives 76.
    ExpectPlaced(PlacedIn(grid, rt), {46, 76, 128, 84}, "grid centred under the title");
    // With three columns the fourth cell opens the second row: x is 0 and y is 40 + 4 = 44.
    ExpectPlaced(PlacedIn(grid->Find("d")->gameObject()->rectTransform(), grid), {0, 44, 40, 40},
                 "fourth cell");
}

}  // namespace
