/*
 * Drives the layout rebuilder with two small controllers and checks the order of its passes, its
 * queue of waiting roots, and how one value is picked from several layout components. Stack and
 * FitHeight append a note for each layout call they get to the list behind gCalls, which the
 * fixture owns, so order can be compared as text. Stack's height total is worked out in its
 * vertical calculate pass and only read back later, so parents depend on their children having
 * been calculated first.
 */
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Points at the running fixture's list and is null outside a test. The controllers use it without
// a check, so they may only get layout calls between the fixture's SetUp and the end of its
// TearDown.
std::vector<std::string>* gCalls = nullptr;

// A small vertical stack used to drive the rebuilder: children top to bottom at their preferred
// heights, its own preferred height their sum. It records the calls it gets.
class Stack : public UiBehaviour, public ILayoutGroup, public ILayoutElement {
public:
    float spacing = 0;
    void CalculateLayoutInputHorizontal() override { Note("calcH"); }
    void CalculateLayoutInputVertical() override {
        Note("calcV");
        total = 0;
        for (Transform* t : transform()->children()) {
            auto* rt = dynamic_cast<RectTransform*>(t);
            // SetLayoutVertical skips children by the same test. The two must stay alike, or the
            // height reported to the parent no longer fits the children placed.
            if (!rt || !t->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(rt)) continue;
            total += LayoutUtility::GetPreferredHeight(rt) + spacing;
        }
    }
    // Holds the sum from the latest vertical calculate pass, so a child changed since then does
    // not show until that pass runs again.
    float preferredHeight() const override { return total; }
    void SetLayoutHorizontal() override { Note("setH"); }
    void SetLayoutVertical() override {
        Note("setV");
        // Starts at the top edge, measured from the pivot: an 800 high list with a centred pivot
        // gives 400. Children are anchored to the centre, so the same number serves as their
        // anchoredPosition.
        float y = rectTransform()->rect().yMax();
        for (Transform* t : transform()->children()) {
            auto* rt = dynamic_cast<RectTransform*>(t);
            if (!rt || !t->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(rt)) continue;
            float h = LayoutUtility::GetPreferredHeight(rt);
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            // With the pivot on its top edge a child hangs down from y, whatever its height.
            rt->pivot = {0.5f, 1};
            rt->sizeDelta.y = h;
            rt->anchoredPosition = {0, y};
            y -= h + spacing;
        }
    }
    void Note(const char* what) { gCalls->push_back(gameObject()->name() + ":" + what); }
    float total = 0;
};

// Sizes its own rect to its preferred height, like a content size fitter.
class FitHeight : public UiBehaviour, public ILayoutSelfController {
public:
    void SetLayoutHorizontal() override { gCalls->push_back(gameObject()->name() + ":fitH"); }
    void SetLayoutVertical() override {
        gCalls->push_back(gameObject()->name() + ":fitV");
        // sizeDelta is the height itself only while the two vertical anchors coincide; stretched
        // anchors would add a share of the parent's height.
        rectTransform()->sizeDelta.y = LayoutUtility::GetPreferredHeight(rectTransform());
    }
};

class Layout : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gCalls = &calls;
        canvas = MakeCanvas("Canvas");
    }
    // gCalls is cleared last, so a layout call made while the base class tears down still has a
    // list to write to.
    void TearDown() override {
        UiTest::TearDown();
        gCalls = nullptr;
    }
    // Joins the notes with spaces and empties the list, so each check sees only what came after
    // the previous one.
    std::string Calls() {
        std::string s;
        for (auto& c : calls) s += (s.empty() ? "" : " ") + c;
        calls.clear();
        return s;
    }
    std::vector<std::string> calls;
    Canvas* canvas = nullptr;
};

TEST_F(Layout, RebuildRunsBottomUpThenTopDownPerAxis) {
    GameObject* outer = MakeRect("outer", canvas->transform(), {}, {400, 100});
    outer->AddComponent<Stack>();
    outer->AddComponent<FitHeight>();
    GameObject* inner = MakeRect("inner", outer->transform(), {}, {400, 100});
    inner->AddComponent<Stack>();
    MakeRect("leaf", inner->transform(), {}, {400, 50})->AddComponent<LayoutElement>()->preferredHeightValue =
        50;
    calls.clear();
    LayoutRebuilder::ForceRebuildLayoutImmediate(outer->rectTransform());
    // On each axis inputs are gathered from the children up and sizes handed out from the parent
    // down. FitHeight comes before Stack on the same object, although it was added after it, so
    // Stack places its children in a rect that already has its final height. The vertical axis
    // starts once widths are set, which wrapped text needs.
    EXPECT_EQ(Calls(),
              "inner:calcH outer:calcH outer:fitH outer:setH inner:setH "
              "inner:calcV outer:calcV outer:fitV outer:setV inner:setV");
    // The leaf's 50 becomes inner's total, then outer's. FitHeight shrinks outer from 100, while
    // inner, which has no fitter, gets its 50 from outer's Stack.
    EXPECT_FLOAT_EQ(outer->rectTransform()->sizeDelta.y, 50);
    EXPECT_FLOAT_EQ(inner->rectTransform()->sizeDelta.y, 50);
}

TEST_F(Layout, MarksRebuildTheTopmostGroupInTheLayoutStage) {
    GameObject* list = MakeRect("list", canvas->transform(), {}, {500, 800});
    auto* stack = list->AddComponent<Stack>();
    stack->spacing = 10;
    auto* a = MakeRect("a", list->transform(), {}, {500, 10})->AddComponent<Text>();
    a->fontSize = 30;
    a->SetText("first");
    auto* b = MakeRect("b", list->transform(), {}, {500, 10})->AddComponent<LayoutElement>();
    b->preferredHeightValue = 100;
    app->Step();
    float textH = LayoutUtility::GetPreferredHeight(a->rectTransform());
    EXPECT_GT(textH, 20);
    // The stack put b's pivot on its top edge, so this is where b begins: the list's top at 400,
    // less the text and one spacing of 10.
    EXPECT_NEAR(b->rectTransform()->localPosition().y, 400 - textH - 10, 0.01f);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);

    // A longer text wraps to more lines; the group above is rebuilt in the next frame.
    a->SetText("first line that is long enough to wrap onto a second and a third line of text");
    // The text is not queued by itself: the single entry stands for the list above it.
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1u);
    app->Step();
    float taller = LayoutUtility::GetPreferredHeight(a->rectTransform());
    EXPECT_GT(taller, textH * 1.5f);
    EXPECT_NEAR(b->rectTransform()->localPosition().y, 400 - taller - 10, 0.01f);

    // Changing a field directly (font size) is noticed at the end of the frame.
    calls.clear();
    // No setter runs here, so nothing is queued yet. The first step notices the change as it ends
    // and the second one rebuilds, hence two steps.
    a->fontSize = 20;
    app->Step();
    app->Step();
    EXPECT_NE(Calls().find("list:setV"), std::string::npos);

    // Ignored children are left out.
    b->ignore = true;
    // Zero is a marker: had the stack still placed b, the rebuild would have moved it below the
    // text.
    b->rectTransform()->anchoredPosition = {0, 0};
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
    EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition.y, 0);
}

// The text sits straight under the canvas with no layout group above it, so there is no root to
// rebuild.
TEST_F(Layout, MarkWithoutControllersQueuesNothing) {
    auto* t = MakeRect("plain", canvas->transform(), {}, {100, 100})->AddComponent<Text>();
    t->SetText("no layout here");
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
}

TEST_F(Layout, PropertiesPickTheHighestPriorityElement) {
    auto* im = MakeImage("icon", canvas->transform(), {}, {10, 10});
    im->SetSprite(Sprite::FromTexture(std::make_shared<Texture>(64, 32)));
    RectTransform* rt = im->rectTransform();
    // The width comes from the 64 x 32 texture, not from the 10 x 10 rect.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    auto* el = im->gameObject()->AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);  // unset values do not count
    el->preferredWidthValue = 20;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 20);  // priority 1 beats the image's 0
    el->minWidthValue = 30;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 30);  // preferred is at least min
    el->flexibleHeightValue = 2;
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(rt), 2);
    el->SetEnabled(false);
    // A disabled element drops out altogether, minimum included, so the image's 64 returns and no
    // one supplies a flexible height.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(rt), 0);
}

}  // namespace
}  // namespace uitest
