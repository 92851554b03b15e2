/*
 * Checks where the horizontal, vertical and grid layout groups place their children, and how
 * ContentSizeFitter sizes a parent from them. Most tests build a small tree, set the group's
 * fields, force a rebuild and compare each child's rectangle, measured from the parent's top-left
 * corner with y growing downwards, with numbers worked out by hand. Table-driven tests build and
 * destroy a tree per case so that no settings carry over. The nested fixture adds a column of two
 * rows, and its later tests let normal frames notice changes instead of forcing a rebuild.
 */
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

class LayoutGroupTest : public WidgetTest {
protected:
    // Three children of different sizes and pivots, so placement must honour each pivot.
    std::vector<RectTransform*> ThreeChildren(RectTransform* parent) {
        // The order a, b, c is also the sibling order, which decides placement, and the order of
        // the expected rectangles.
        return {MakeRect("a", parent, {50, 30}, {0, 0}), MakeRect("b", parent, {80, 40}, {0.5f, 0.5f}),
                MakeRect("c", parent, {30, 20}, {1, 1})};
    }
    // Min and preferred sizes from layout elements (min 20 x 10 for all).
    void GiveLayoutElements(const std::vector<RectTransform*>& kids) {
        // These repeat the sizes from ThreeChildren, so a controlled group with enough room gives
        // the same rectangles as one that keeps the children's sizes. The table has three entries,
        // so kids must not hold more.
        const Vec2 preferred[] = {{50, 30}, {80, 40}, {30, 20}};
        for (size_t i = 0; i < kids.size(); ++i) {
            auto* le = kids[i]->gameObject()->AddComponent<LayoutElement>();
            le->minWidthValue = 20;
            le->minHeightValue = 10;
            le->preferredWidthValue = preferred[i].x;
            le->preferredHeightValue = preferred[i].y;
        }
    }
};

// One setup of the horizontal group. The want array holds x, y, width and height for children a, b
// and c; the control and scale flags each apply to both axes.
struct RowCase {
    const char* name;
    Vec2 size;
    TextAnchor alignment;
    bool control, expandWidth, expandHeight, scale;
    Placed want[3];
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenByPaddingSpacingAlignmentAndExpansion) {
    const float e3 = 190.0f / 3;  // surplus of 400 - 210 shared by three flexible children
    // Padding leaves 370 x 80 of a 400 x 100 row, and the children with spacing need 50 + 10 + 80
    // + 10 + 30 = 180. Centring therefore shifts the row by (370 - 180) / 2 = 95, to x = 105. In
    // the 160-wide row 110 is left for the children, halfway between their minimum total of 60 and
    // preferred total of 160, so each gets the middle of its own range: 35, 50 and 25.
    const RowCase cases[] = {
        {"fixed sizes, upper left",
         {400, 100},
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 5, 50, 30}, {70, 5, 80, 40}, {160, 5, 30, 20}}},
        {"fixed sizes, middle centre",
         {400, 100},
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{105, 30, 50, 30}, {165, 25, 80, 40}, {255, 35, 30, 20}}},
        {"fixed sizes, lower right",
         {400, 100},
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{200, 55, 50, 30}, {260, 45, 80, 40}, {350, 65, 30, 20}}},
        {"expanded cells, sizes kept, left in cell",
         {400, 100},
         TextAnchor::UpperLeft,
         false,
         true,
         false,
         false,
         {{10, 5, 50, 30}, {20 + 50 + e3, 5, 80, 40}, {30 + 130 + 2 * e3, 5, 30, 20}}},
        {"expanded cells, sizes kept, centred in cell",
         {400, 100},
         TextAnchor::MiddleCenter,
         false,
         true,
         true,
         false,
         {{10 + e3 / 2, 30, 50, 30}, {20 + 50 + e3 * 1.5f, 25, 80, 40}, {30 + 130 + e3 * 2.5f, 35, 30, 20}}},
        {"controlled, preferred sizes fit",
         {400, 100},
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{10, 5, 50, 30}, {70, 5, 80, 40}, {160, 5, 30, 20}}},
        {"controlled, halfway between min and preferred",
         {160, 100},
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{10, 5, 35, 30}, {55, 5, 50, 40}, {115, 5, 25, 20}}},
        {"controlled and expanded",
         {400, 100},
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {{10, 5, 50 + e3, 80}, {20 + 50 + e3, 5, 80 + e3, 80}, {30 + 130 + 2 * e3, 5, 30 + e3, 80}}},
        {"scaled middle child counts twice its size",
         {400, 100},
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         true,
         {{10, 5, 50, 30}, {70, 5, 160, 80}, {240, 5, 30, 20}}},
    };
    for (const RowCase& c : cases) {
        RectTransform* parent = MakeRect("row", nullptr, c.size);
        auto* g = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom: the first child starts at x = 10, y = 5, and 20
        // and 15 stay free at the right and bottom.
        g->padding = {10, 20, 5, 15};
        g->spacing = 10;
        g->childAlignment = c.alignment;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = c.expandWidth;
        g->childForceExpandHeight = c.expandHeight;
        g->childScaleWidth = g->childScaleHeight = c.scale;
        auto kids = ThreeChildren(parent);
        // Layout elements matter just to the cases where the group sets the sizes. In the others
        // the children's own rect sizes count.
        if (c.control) GiveLayoutElements(kids);
        // With scale counted, b takes 80 * 2 = 160 units, so c starts at 70 + 160 + 10 = 240.
        if (c.scale) kids[1]->SetLocalScale(2);
        // Lays the tree out at once, so the rectangles can be read without stepping a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        for (int i = 0; i < 3; ++i)
            ExpectPlaced(PlacedIn(kids[size_t(i)], parent), c.want[i],
                         std::string(c.name) + " child " + char('a' + i));
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopAndCentresAcross) {
    struct Case {
        TextAnchor alignment;
        Placed want[3];
    };
    // The column needs 30 + 40 + 20 plus two gaps of 10, which is 110 of the 380 units inside the
    // padding. Lower alignment starts it at 5 + 270 = 275 and middle at 5 + 135 = 140. Across, 170
    // units are free, so the 50-wide child sits at 10 + 60 = 70 when centred and at 10 + 120 = 130
    // when right-aligned.
    const Case cases[] = {
        {TextAnchor::UpperCenter, {{70, 5, 50, 30}, {55, 45, 80, 40}, {80, 95, 30, 20}}},
        {TextAnchor::LowerCenter, {{70, 275, 50, 30}, {55, 315, 80, 40}, {80, 365, 30, 20}}},
        {TextAnchor::MiddleRight, {{130, 140, 50, 30}, {100, 180, 80, 40}, {150, 230, 30, 20}}},
    };
    for (const Case& c : cases) {
        RectTransform* parent = MakeRect("column", nullptr, {200, 400});
        auto* g = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
        g->padding = {10, 20, 5, 15};
        g->spacing = 10;
        g->childAlignment = c.alignment;
        // With control and expansion off the children keep their sizes, and alignment alone tells
        // the cases apart.
        g->childControlWidth = g->childControlHeight = false;
        g->childForceExpandWidth = g->childForceExpandHeight = false;
        auto kids = ThreeChildren(parent);
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        for (int i = 0; i < 3; ++i)
            ExpectPlaced(PlacedIn(kids[size_t(i)], parent), c.want[i],
                         "alignment " + std::to_string(int(c.alignment)));
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    RectTransform* parent = MakeRect("column", nullptr, {200, 400});
    auto* g = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    RectTransform* a = MakeRect("a", parent, {50, 30});
    RectTransform* hidden = MakeRect("hidden", parent, {50, 30});
    RectTransform* floating = MakeRect("floating", parent, {50, 30});
    RectTransform* b = MakeRect("b", parent, {50, 30});
    // Hidden and floating sit between a and b in sibling order, so if either took a place, b would
    // move down.
    hidden->gameObject()->SetActive(false);
    floating->gameObject()->AddComponent<LayoutElement>()->ignore = true;
    // An arbitrary position that the group would overwrite if it placed this child.
    floating->anchoredPosition = {33, 44};
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    EXPECT_EQ(g->rectChildren().size(), 2u);
    EXPECT_NEAR(PlacedIn(a, parent).y, 0, 1e-3);
    // The height of a alone; neither skipped child adds its 30.
    EXPECT_NEAR(PlacedIn(b, parent).y, 30, 1e-3);
    EXPECT_EQ(floating->anchoredPosition, (Vec2{33, 44})) << "an ignoring child keeps its own place";
}

// One grid setup with the expected corner of five children in sibling order. The cell size is the
// same in each case, so it is not listed.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    Vec2 cells[5];  // top-left corner of each child
};

TEST_F(LayoutGroupTest, GridPlacesCellsByConstraintStartCornerAndAxis) {
    using G = GridLayoutGroup;
    // A cell and its gap take 50 + 10 across and 40 + 5 down, so columns step by 60 and rows by
    // 45. In the flexible case 280 units are free inside the padding: four cells need 230 and five
    // would need 290, so the fifth wraps. Two columns make three rows, a block of 110 x 130, which
    // centring moves to 10 + 85 = 95 and 10 + 75 = 85.
    const GridCase cases[] = {
        {"flexible fills rows of four",
         G::Constraint::Flexible,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{10, 10}, {70, 10}, {130, 10}, {190, 10}, {10, 55}}},
        {"two columns",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{10, 10}, {70, 10}, {10, 55}, {70, 55}, {10, 100}}},
        {"two columns from the lower right",
         G::Constraint::FixedColumnCount,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{70, 100}, {10, 100}, {70, 55}, {10, 55}, {70, 10}}},
        {"two rows filled column first",
         G::Constraint::FixedRowCount,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {{10, 10}, {10, 55}, {70, 10}, {70, 55}, {130, 10}}},
        {"two rows filled row first from the upper right",
         G::Constraint::FixedRowCount,
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{130, 10}, {70, 10}, {10, 10}, {130, 55}, {70, 55}}},
        {"two columns centred",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {{95, 85}, {155, 85}, {95, 130}, {155, 130}, {95, 175}}},
    };
    for (const GridCase& c : cases) {
        RectTransform* parent = MakeRect("grid", nullptr, {300, 300});
        auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
        g->padding = {10, 10, 10, 10};
        g->cellSize = {50, 40};
        g->spacing = {10, 5};
        g->constraint = c.constraint;
        // Set for the flexible case as well, where the expected four columns show that it has no
        // effect.
        g->constraintCount = 2;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->childAlignment = c.alignment;
        std::vector<RectTransform*> kids;
        // The children's own size and off-centre pivot match nothing in the expected result, so
        // the check fails if the grid keeps the size or forgets the pivot.
        for (int i = 0; i < 5; ++i)
            kids.push_back(MakeRect("cell" + std::to_string(i), parent, {7, 9}, {0.2f, 0.7f}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        for (int i = 0; i < 5; ++i)
            ExpectPlaced(PlacedIn(kids[size_t(i)], parent), {c.cells[i].x, c.cells[i].y, 50, 40},
                         std::string(c.name) + " cell " + std::to_string(i));
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutGroupTest, FitterSizesAGridToItsRows) {
    RectTransform* parent = MakeRect("grid", nullptr, {10, 10}, {0, 1});
    auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
    g->padding = {10, 10, 10, 10};
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    // The column count is left at its default, and the expected size below corresponds to two
    // columns and three rows.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    auto* fit = parent->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) MakeRect("cell", parent, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    // Padding 20, two cells of 50 and one gap of 10.
    EXPECT_NEAR(parent->size().x, 130, 1e-3);
    // Padding 20, three rows of 40 and two gaps of 5. The fifth child still needs a full row.
    EXPECT_NEAR(parent->size().y, 150, 1e-3);
}

// A column of two rows that sizes itself to its content.
class NestedFitTest : public LayoutGroupTest {
protected:
    // Builds from the top down, since rows need the root and leaves need their row. The root
    // starts at 1 x 1, so any larger size must come from the fitter.
    void SetUp() override {
        LayoutGroupTest::SetUp();
        root = MakeRect("root", nullptr, {1, 1}, {0, 1});
        auto* col = root->gameObject()->AddComponent<VerticalLayoutGroup>();
        col->padding = {10, 10, 10, 10};
        col->spacing = 5;
        col->childForceExpandWidth = col->childForceExpandHeight = false;
        fitter = root->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        row1 = Row("row1");
        row2 = Row("row2");
        leaf1 = Leaf(row1, {15, 5}, {30, 20});
        leaf2 = Leaf(row1, {20, 5}, {40, 25});
        leaf3 = Leaf(row2, {60, 5}, {100, 10});
    }
    // A row has no layout element of its own; the column learns its size from the row's group,
    // which sums up the leaves.
    RectTransform* Row(const char* name) {
        RectTransform* r = MakeRect(name, root, {0, 0});
        auto* h = r->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 4;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        return r;
    }
    // The rect starts at zero size, so the sizes the tests expect can come only from the layout
    // element.
    RectTransform* Leaf(RectTransform* row, Vec2 min, Vec2 preferred) {
        RectTransform* l = MakeRect("leaf", row, {0, 0});
        auto* le = l->gameObject()->AddComponent<LayoutElement>();
        le->minWidthValue = min.x;
        le->minHeightValue = min.y;
        le->preferredWidthValue = preferred.x;
        le->preferredHeightValue = preferred.y;
        return l;
    }
    // These have no initial values and are valid only after SetUp has run.
    RectTransform *root, *row1, *row2, *leaf1, *leaf2, *leaf3;
    ContentSizeFitter* fitter;
};

TEST_F(NestedFitTest, PreferredSizeWrapsNestedGroups) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_NEAR(root->size().x, 120, 1e-3);  // padding 20 + widest row 100
    EXPECT_NEAR(root->size().y, 60, 1e-3);   // padding 20 + 25 + spacing 5 + 10
    // Width is 30 + 4 + 40 = 74 and height is that of the taller leaf, 25. The second row follows
    // at 10 + 25 + 5 = 40.
    ExpectPlaced(PlacedIn(row1, root), {10, 10, 74, 25}, "row1");
    ExpectPlaced(PlacedIn(row2, root), {10, 40, 100, 10}, "row2");
    ExpectPlaced(PlacedIn(leaf1, root), {10, 10, 30, 20}, "leaf1");
    ExpectPlaced(PlacedIn(leaf2, root), {44, 10, 40, 25}, "leaf2");
    ExpectPlaced(PlacedIn(leaf3, root), {10, 40, 100, 10}, "leaf3");
}

TEST_F(NestedFitTest, MinSizeFitUsesTheChildrenMinimums) {
    // Replaces the preferred fit chosen in SetUp before the first rebuild, so the tree is never
    // laid out at its preferred size here.
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::MinSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_NEAR(root->size().x, 80, 1e-3);  // padding 20 + max(15 + 4 + 20, 60)
    EXPECT_NEAR(root->size().y, 35, 1e-3);  // padding 20 + 5 + 5 + 5
    // The first row shrinks to height 5, which puts this leaf at 10 + 5 + 5 = 20 with its minimum
    // size of 60 x 5.
    ExpectPlaced(PlacedIn(leaf3, root), {10, 20, 60, 5}, "leaf3 at its minimum");
}

TEST_F(NestedFitTest, ChangedLeafIsLaidOutAgainAtTheNextFrame) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // No rebuild is requested after this write, so the frame itself has to detect the new value.
    // The second row then sets the width: 20 + 150 = 170.
    leaf3->gameObject()->GetComponent<LayoutElement>()->preferredWidthValue = 150;  // a plain field write
    app->Step(1);
    EXPECT_NEAR(root->size().x, 170, 1e-3);
    // Spacing changed on the plain field is noticed too.
    row1->gameObject()->GetComponent<HorizontalLayoutGroup>()->spacing = 40;
    // Changes the column through its setter in the same frame as the row's field. The height
    // becomes 20 + 25 + 1 + 10 = 56, and leaf2 moves to 10 + 30 + 40 = 80.
    root->gameObject()->GetComponent<VerticalLayoutGroup>()->SetSpacing(1);
    app->Step(1);
    EXPECT_NEAR(root->size().y, 56, 1e-3);
    ExpectPlaced(PlacedIn(leaf2, root), {80, 10, 40, 25}, "leaf2 after spacing 40");
}

}  // namespace

namespace {

TEST_F(NestedFitTest, SteadyFramesAskForNoLayoutPass) {
    size_t marked = 0;
    // Samples the count of waiting rebuilds inside the frame, since reading it after the step
    // would miss requests the frame has already handled. Each frame overwrites the value, so a
    // check sees the last frame stepped.
    app->engine().AddHook(Stage::LateUpdate, [&] { marked = LayoutRebuilder::pendingCount(); });
    app->Step(2);  // first frames notice the new groups
    app->Step(1);
    EXPECT_EQ(marked, 0u) << "a laid-out tree with no changes stays clean";
    // Nothing asks for a rebuild here either; the next frame must notice the scale by itself and
    // queue a single entry.
    row2->SetLocalScale(2);
    app->Step(1);
    EXPECT_EQ(marked, 1u) << "a changed child scale is noticed";
}

}  // namespace
