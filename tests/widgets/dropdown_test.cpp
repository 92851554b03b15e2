/*
 * Builds a drop-down from prefab text and checks how its list opens, reports a choice and closes.
 * A tap opens a list made from the inactive template, with one toggle per option, and a blocker on
 * the canvas catches taps elsewhere. The tests find items through the open list, so they tap the
 * drop-down and assert that it expanded before touching one. Reported values collect in a shared
 * vector, which separates real choices from quiet changes and plain closing.
 */
#include <string>
#include <vector>

#include "engine/io/prefab.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

// A drop-down as a prefab would author it: caption, and an inactive scrolling template whose
// content holds one toggle item with a check mark and a label.
constexpr const char* kDropdown = R"({
  "name": "Lang", "rect": {"size": [400, 80], "pos": [0, 300]},
  "components": [{"type": "Image"},
    {"type": "Dropdown", "template": "Template", "captionText": "Label",
     "itemText": "Template/Viewport/Content/Item/ItemLabel", "options": ["English", "Thai", "中文"]}],
  "children": [
    {"name": "Label", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "fontSize": 30, "raycastTarget": false}]},
    {"name": "Template", "active": false, "rect": {"anchor": "bottom-stretch", "pivot": [0.5, 1], "size": [0, 300]},
     "components": [{"type": "Image"},
       {"type": "ScrollRect", "content": "Template/Viewport/Content", "viewport": "Template/Viewport",
        "horizontal": false, "movementType": "Clamped"}],
     "children": [
       {"name": "Viewport", "rect": {"anchor": "stretch"}, "components": [{"type": "Mask"}, {"type": "Image"}],
        "children": [
          {"name": "Content", "rect": {"anchor": "top-stretch", "pivot": [0.5, 1], "size": [0, 70]},
           "children": [
             {"name": "Item", "rect": {"anchor": "middle-stretch", "size": [0, 60]},
              "components": [{"type": "Toggle", "graphic": "Template/Viewport/Content/Item/Check",
                              "targetGraphic": "Template/Viewport/Content/Item/Background"}],
              "children": [
                {"name": "Background", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]},
                {"name": "Check", "rect": {"anchor": "left", "size": [40, 40], "pos": [30, 0]},
                 "components": [{"type": "Image", "color": "#00AA00"}]},
                {"name": "ItemLabel", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "fontSize": 28}]}
              ]}
           ]}
        ]}
     ]}
  ]})";

class DropdownTest : public WidgetUiTest {
protected:
    void SetUp() override {
        WidgetUiTest::SetUp();
        GameObject* go = Prefab::BuildFromText(kDropdown, canvasRect(), "dropdown test");
        // A fatal assertion, because the next line dereferences the result; it ends SetUp at once
        // if the prefab text fails to build.
        ASSERT_NE(go, nullptr);
        dropdown = go->GetComponent<Dropdown>();
        ASSERT_NE(dropdown, nullptr);
        dropdown->onValueChanged.AddListener([this](int v) { chosen.push_back(v); });
        app->Step();
    }
    std::string Caption() const { return dropdown->captionText->text(); }
    // The index is not checked here, so the list must be open and i below the number of options.
    RectTransform* ItemRect(int i) const { return dropdown->items()[size_t(i)]->rectTransform(); }
    Dropdown* dropdown = nullptr;
    std::vector<int> chosen;
};

TEST_F(DropdownTest, ChoosingAnItemReportsItAndCloses) {
    EXPECT_EQ(Caption(), "English");
    Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    EXPECT_TRUE(dropdown->items()[0]->isOn()) << "the current choice is checked";
    EXPECT_FALSE(dropdown->items()[2]->isOn());
    // The label is looked up below the third item itself, so this checks that each copy received
    // its own option text.
    auto* label = dropdown->items()[2]
                      ->gameObject()
                      ->transform()
                      ->Find("ItemLabel")
                      ->gameObject()
                      ->GetComponent<Text>();
    EXPECT_EQ(label->text(), "中文");
    // The prefab names the check mark by a path into the template; in a copied item that reference
    // must lead to the copy's own child.
    EXPECT_EQ(dropdown->items()[0]->graphic->gameObject()->transform()->parent(), ItemRect(0))
        << "each item's check mark is its own, not the template's";

    Tap(ItemRect(2));
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Caption(), "中文");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(canvasRect()->Find("Blocker"), nullptr) << "the blocker goes with the list";
}

TEST_F(DropdownTest, TapOutsideOrOnTheChosenItemClosesWithoutAChange) {
    Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The drop-down sits at y 300 and is 80 high, so its 190 high list ends near y 70. A point at
    // -700 is far below both but still on the canvas.
    Tap(ScreenOf(canvasRect(), {0, -700}));  // the blocker takes it
    EXPECT_FALSE(dropdown->IsExpanded());
    Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The first option is already chosen, so tapping it closes the list and must leave both the
    // value and the report list alone.
    Tap(ItemRect(0));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(DropdownTest, ListShrinksToItsItemsAndStacksThem) {
    Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    auto* list = dropdown->list()->rectTransform();
    auto* scroll = dropdown->list()->GetComponent<ScrollRect>();
    ASSERT_NE(scroll->content, nullptr);
    // The copy's ScrollRect must point at the copied content; otherwise it would scroll the hidden
    // template instead.
    EXPECT_TRUE(scroll->content->IsChildOf(list)) << "the list scrolls its own content";
    // Gaps of 5 above and below the 60-high item in the template, three items.
    EXPECT_NEAR(scroll->content->size().y, 190, 1e-3);
    // The template is authored 300 high, but three items fill only 5 + 3 x 60 + 5 = 190, so the
    // list shrinks to that.
    EXPECT_NEAR(list->size().y, 190, 1e-3);
    for (int i = 0; i < 3; ++i) {
        Placed p = PlacedIn(ItemRect(i), scroll->content);
        // Measured downwards from the top of the content: the items start at 5, 65 and 125, and
        // the last ends at 185, leaving the gap of 5 below.
        EXPECT_NEAR(p.y, 5 + 60 * i, 1e-3) << "item " << i;
        EXPECT_NEAR(p.h, 60, 1e-3) << "item " << i;
    }
    // The list hangs below the drop-down.
    EXPECT_NEAR(PlacedIn(list, dropdown->rectTransform()).y, 80, 1e-3);
}

TEST_F(DropdownTest, ListNearTheBottomOpensUpwards) {
    // The canvas reaches down to -960 and the drop-down's lower edge is now at -940. The 20 units
    // left cannot hold a 190 high list.
    dropdown->rectTransform()->anchoredPosition = {0, -900};
    Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    // Positions count down from the drop-down's top edge, so a list above it has a negative y:
    // -190 + 190 = 0.
    Placed p = PlacedIn(dropdown->list()->rectTransform(), dropdown->rectTransform());
    EXPECT_NEAR(p.y + p.h, 0, 1e-3) << "its bottom edge meets the drop-down's top edge";
}

TEST_F(DropdownTest, ValuesFromCodeAndNonInteractable) {
    // Three options allow 0 to 2, so 7 becomes 2, and the clamped value is what listeners receive.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the options";
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(Caption(), "Thai");
    // The single 2 comes from SetValue; the quiet change to 1 updates the caption without adding
    // an entry.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    dropdown->ClearOptions();
    EXPECT_EQ(Caption(), "");
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->value(), 0) << "no options: nothing to choose";
    // Options are put back first, so the list staying shut is down to the interactable flag and
    // not to having nothing to show.
    dropdown->AddOptions({"a", "b"});
    dropdown->SetInteractable(false);
    Tap(dropdown->rectTransform());
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace

namespace {

// Cloning a piece of a prefab (a list item) keeps its references inside the piece.
TEST_F(DropdownTest, ClonedPrefabPieceResolvesItsOwnReferences) {
    // The path starts at the template, and the item is found although the template is inactive.
    Transform* item = dropdown->templateRect->Find("Viewport/Content/Item");
    ASSERT_NE(item, nullptr);
    // Only the item is copied, while its references were written as paths from the drop-down's
    // root. They must therefore follow the copied objects, not be looked up again by path.
    GameObject* copy = Instantiate(item->gameObject(), canvasRect());
    auto* toggle = copy->GetComponent<Toggle>();
    ASSERT_NE(toggle->graphic, nullptr);
    // Compared with the child found under the copy, so a reference still leading to the template's
    // check mark would fail.
    EXPECT_EQ(toggle->graphic->gameObject(), copy->transform()->Find("Check")->gameObject());
    EXPECT_EQ(toggle->targetGraphic->gameObject(), copy->transform()->Find("Background")->gameObject());
}

}  // namespace
