/*
 * Lays out images on small canvases and checks which of them a pointer at a screen point hits, and
 * in what order. Each test turns a canvas-local point into a screen point with ScreenOf and
 * compares the joined names from Hits with an expected list, topmost first. Hits also leaves the
 * raw results in the hits member, so checks on index, camera or size read those of the latest
 * call. Between casts the tests change order, enabled state, masks or groups without stepping a
 * frame, so a cast has to work from the current state of the scene.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Raycast : public UiTest {
protected:
    // Names of the hit objects at a screen point, topmost first.
    std::string Hits(Vec2 screen) {
        // The vector is reused from call to call; the camera test needs a miss to leave it empty
        // rather than holding the hit before it.
        EventSystem::RaycastAll(screen, hits);
        std::string s;
        for (auto& h : hits) s += (s.empty() ? "" : ",") + h.gameObject->name();
        return s;
    }
    std::vector<RaycastResult> hits;
};

TEST_F(Raycast, ReturnsEveryTargetTopmostFirst) {
    Canvas* c = MakeCanvas("Canvas");
    Image* back = MakeImage("back", c->transform(), {0, 0}, {400, 400});
    MakeImage("front", back->transform(), {0, 0}, {200, 200});
    MakeImage("later", c->transform(), {50, 0}, {100, 100});
    // x = 40 lies in all three: "later" spans 0 to 100, "front" -100 to 100 and "back" -200 to
    // 200.
    Vec2 p = ScreenOf(c, {40, 0});
    EXPECT_EQ(Hits(p), "later,front,back");
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[2].index, 2);
    EXPECT_EQ(Hits(ScreenOf(c, {-150, 0})), "back");
    EXPECT_EQ(Hits(ScreenOf(c, {-250, 0})), "");
    // Sibling order decides: moving "back" last puts it (and its child) on top.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(Hits(p), "front,back,later");
}

TEST_F(Raycast, CanvasesSortBySortingThenEnableOrder) {
    SortingLayers::Set({"Default", "UI", "Top"});
    Canvas* low = MakeCanvas("Low", RenderMode::ScreenSpaceOverlay, 5);
    Canvas* high = MakeCanvas("High", RenderMode::ScreenSpaceOverlay, 10);
    Canvas* layer = MakeCanvas("Layer", RenderMode::ScreenSpaceOverlay, -100);
    layer->SetSortingLayerName("Top");
    MakeImage("low", low->transform(), {}, {100, 100});
    MakeImage("high", high->transform(), {}, {100, 100});
    MakeImage("layer", layer->transform(), {}, {100, 100});
    Vec2 p = ScreenOf(low, {0, 0});
    // The sorting layer is compared before the order: "Top" lifts a canvas with order -100 above
    // one with order 10.
    EXPECT_EQ(Hits(p), "layer,high,low");
    layer->SetSortingLayerName("Default");
    high->sortingOrder = 5;  // tie with low: the later enabled canvas is on top
    EXPECT_EQ(Hits(p), "high,low,layer");
    // The layer list is set through a static call, not on a canvas, so leave only the default
    // layer for the tests that follow.
    SortingLayers::Set({"Default"});
}

TEST_F(Raycast, CameraCanvasHitsMatchScreenPoints) {
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    Camera::main().position = {1, 1};
    // No frame is stepped here, so the canvas has to be placed against the moved camera before any
    // point is converted.
    c->UpdatePlacement();
    MakeImage("box", c->transform(), {300, -400}, {100, 100});
    EXPECT_EQ(Hits(ScreenOf(c, {300, -400})), "box");
    EXPECT_EQ(Hits(ScreenOf(c, {360, -400})), "");
    EXPECT_EQ(hits.size(), 0u);
    // Cast again, as the miss above emptied the results.
    Hits(ScreenOf(c, {300, -400}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].camera, &Camera::main());
}

TEST_F(Raycast, SkipsInactiveDisabledAndNonTargets) {
    Canvas* c = MakeCanvas("Canvas");
    Image* a = MakeImage("a", c->transform(), {}, {100, 100});
    Image* b = MakeImage("b", c->transform(), {}, {100, 100});
    Image* d = MakeImage("d", c->transform(), {}, {100, 100});
    Image* hidden = MakeImage("hidden", c->transform(), {}, {100, 100});
    hidden->color.a = 0;  // invisible graphics still catch the pointer
    Vec2 p = ScreenOf(c, {});
    EXPECT_EQ(Hits(p), "hidden,d,b,a");
    // Three separate ways out of the hit list: the target flag, the component and the whole
    // object.
    a->raycastTarget = false;
    b->SetEnabled(false);
    d->gameObject()->SetActive(false);
    EXPECT_EQ(Hits(p), "hidden");
    c->SetEnabled(false);
    EXPECT_EQ(Hits(p), "");
}

TEST_F(Raycast, MasksClipHitsOfTheirChildrenOnly) {
    Canvas* c = MakeCanvas("Canvas");
    Image* view = MakeImage("view", c->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* item = MakeImage("item", view->transform(), {150, 0}, {200, 100});  // half outside the view
    MakeImage("inner", item->transform(), {0, 0}, {50, 50});
    // "item" spans 50 to 250 and the view ends at 100, so 60 is in both; "inner" starts only at
    // 125.
    EXPECT_EQ(Hits(ScreenOf(c, {60, 0})), "item,view");
    EXPECT_EQ(Hits(ScreenOf(c, {150, 0})), "");  // inner and item are outside the mask
    // Nested masks intersect.
    item->gameObject()->AddComponent<Mask>();
    EXPECT_EQ(Hits(ScreenOf(c, {90, 0})), "item,view");
    EXPECT_EQ(Hits(ScreenOf(c, {150, 0})), "");
    // Padding shrinks the clip.
    view->gameObject()->GetComponent<RectMask2D>()->padding[2] = 50;
    // The right edge of the clip moves in from 100 to 50, which cuts "item" at 60. The view is
    // still hit there: a mask does not clip its own graphic.
    EXPECT_EQ(Hits(ScreenOf(c, {60, 0})), "view");
    view->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(Hits(ScreenOf(c, {150, 0})), "inner,item");
}

TEST_F(Raycast, CanvasGroupsStopBlockingForTheirSubtree) {
    Canvas* c = MakeCanvas("Canvas");
    Image* under = MakeImage("under", c->transform(), {}, {300, 300});
    Image* panel = MakeImage("panel", c->transform(), {}, {200, 200});
    MakeImage("button", panel->transform(), {}, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Vec2 p = ScreenOf(c, {});
    EXPECT_EQ(Hits(p), "button,panel,under");
    group->blocksRaycasts = false;
    EXPECT_EQ(Hits(p), "under");
    // A group below that ignores its parents blocks again.
    auto* inner = MakeRect("inner", panel->transform(), {}, {100, 100});
    inner->AddComponent<Image>();
    auto* g2 = inner->AddComponent<CanvasGroup>();
    g2->ignoreParentGroups = true;
    EXPECT_EQ(Hits(p), "inner,under");
    group->blocksRaycasts = true;
    group->interactable = false;
    // Child 0 is "button", made before "inner"; it has no group of its own and takes the panel's
    // state.
    EXPECT_FALSE(
        CanvasGroup::InteractableInHierarchy(panel->gameObject()->transform()->GetChild(0)->gameObject()));
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(inner));  // ignores the parent group
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(under->gameObject()));
}

TEST_F(Raycast, NestedCanvasOverridingSortingIsCastOnItsOwn) {
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay, 0);
    GameObject* popup = MakeRect("popup", c->transform(), {}, {300, 300});
    auto* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 50;
    popup->AddComponent<Image>();
    MakeImage("after", c->transform(), {}, {300, 300});
    Vec2 p = ScreenOf(c, {});
    // As the later sibling "after" would be on top; order 50 against the root's 0 lifts the popup
    // over it.
    EXPECT_EQ(Hits(p), "popup,after");
    nested->overrideSorting = false;  // back into its parent's order
    EXPECT_EQ(Hits(p), "after,popup");
    EXPECT_EQ(nested->drawingCanvas(), c);
    EXPECT_FALSE(nested->isRootCanvas());
}

}  // namespace
}  // namespace uitest
