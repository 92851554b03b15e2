/*
 * Drives buttons and toggles with simulated pointers and checks state, tint and listener calls.
 * The tests queue pointer events at screen points and step the application so that the event
 * system handles them; tint and check-mark fades need several more frames before exact colours
 * hold. The button fixture counts clicks, while the toggle fixture appends changes to one shared
 * log, so the order of reports across toggles can be compared as well as their number.
 */
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

// Channels are compared one by one to within 1e-3, which absorbs rounding in the tint product. The
// label tells apart the stages of a test that calls this several times.
void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3) << what;
}

class ButtonTest : public WidgetUiTest {
protected:
    void SetUp() override {
        WidgetUiTest::SetUp();
        rect = MakeRect("OkButton", canvasRect(), {300, 120});
        image = rect->gameObject()->AddComponent<Image>();
        // The own colour is set before the Button is added; the tint checks below expect this
        // colour multiplied by a state colour.
        image->color = Color::Hex(0xFF8000);
        button = rect->gameObject()->AddComponent<Button>();
        // Registered before a test adds listeners of its own, and it keeps counting until
        // RemoveAllListeners drops it as well.
        button->onClick.AddListener([this] { ++clicks; });
        app->Step();
    }
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapClicksOnceAndListenersCanBeRemoved) {
    std::vector<int> order;
    ListenerToken second = button->onClick.AddListener([&] { order.push_back(2); });
    button->onClick.AddListener([&] { order.push_back(3); });
    Tap(rect);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // Only the listener behind this token goes, so the next tap appends a 3 but no further 2.
    button->onClick.RemoveListener(second);
    Tap(rect);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 3}));
    button->onClick.RemoveAllListeners();
    Tap(rect);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressThatLeavesTheButtonDoesNotClick) {
    Down(ScreenOf(rect));
    app->Step();
    // 400 units sideways is beyond the 300 wide rect, and the release happens there too.
    Move(ScreenOf(rect, {400, 0}));
    app->Step();
    Up(ScreenOf(rect, {400, 0}));
    app->Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NotInteractableButtonIgnoresTapsAndShowsDisabledTint) {
    struct Case {
        const char* name;
        bool viaGroup;
    };
    // Both cases share one button, so each pass has to undo its own block and reset the click
    // count before the next begins.
    for (Case c : {Case{"own flag", false}, Case{"canvas group above", true}}) {
        CanvasGroup* group = nullptr;
        if (c.viaGroup) {
            // The button's own flag stays true in this case, so IsInteractable can only turn false
            // by taking the group on an ancestor into account.
            group = canvasRect()->gameObject()->AddComponent<CanvasGroup>();
            group->interactable = false;
        } else {
            button->SetInteractable(false);
        }
        // Ten frames outlast the 0.1 s fade, so the disabled tint can be compared exactly.
        app->Step(10);
        Tap(rect);
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_FALSE(button->IsInteractable()) << c.name;
        ExpectColor(image->color, Color::Hex(0xFF8000) * button->colors.disabledColor, c.name);
        // The group has to go before the button can work again: setting the button's own flag does
        // not lift a block from above.
        if (group) DestroyImmediate(group);
        button->SetInteractable(true);
        app->Step(10);
        ExpectColor(image->color, Color::Hex(0xFF8000), std::string(c.name) + ": own colour back");
        Tap(rect);
        EXPECT_EQ(clicks, 1) << c.name;
        clicks = 0;
    }
}

TEST_F(ButtonTest, PressTintFadesInAndKeepsTheGraphicsOwnColour) {
    Color base = Color::Hex(0xFF8000);
    Down(ScreenOf(rect));
    app->Step();
    // Half way through the 0.1 s fade the tint is between normal and pressed.
    app->Step(2);
    // Green is the telling channel: it starts near 0.502 (0x80 of 0xFF), while blue is 0 and stays
    // 0 under any tint.
    EXPECT_LT(image->color.g, base.g);
    EXPECT_GT(image->color.g, (base * button->colors.pressedColor).g);
    app->Step(6);
    ExpectColor(image->color, base * button->colors.pressedColor, "pressed");
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // A colour set from outside while tinted becomes the new own colour.
    image->color = Color::Hex(0x00FF00);
    // One frame is enough here: the tint is already fully faded in, so the new colour is
    // multiplied by it at once, with no second fade.
    app->Step();
    ExpectColor(image->color, Color::Hex(0x00FF00) * button->colors.pressedColor, "re-tinted");
    Up(ScreenOf(rect));
    app->Step(10);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal)
        << "a lifted finger hovers nothing";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, MouseOverHighlights) {
    // A move with no press before it is a hover, which is why the state is Highlighted and not
    // Pressed.
    Move(ScreenOf(rect), 0);
    app->Step(8);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    ExpectColor(image->color, Color::Hex(0xFF8000) * button->colors.highlightedColor, "hovered");
    Move(ScreenOf(rect, {400, 0}), 0);
    app->Step(8);
    ExpectColor(image->color, Color::Hex(0xFF8000), "left");
}

class ToggleTest : public WidgetUiTest {
protected:
    Toggle* MakeToggle(const std::string& name, Vec2 pos) {
        RectTransform* rt = MakeRect(name, canvasRect(), {100, 100});
        rt->anchoredPosition = pos;
        rt->gameObject()->AddComponent<Image>();
        RectTransform* check = MakeRect(name + "Check", rt, {60, 60});
        auto* mark = check->gameObject()->AddComponent<Image>();
        // The mark lies on top of the box; with raycasts off, a tap in the middle reaches the
        // box's own Image.
        mark->raycastTarget = false;
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->graphic = mark;
        // The name is captured by value because the listener outlives this call; "music" logs
        // "music+" when switched on and "music-" when switched off.
        t->onValueChanged.AddListener([this, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    Graphic* Mark(Toggle* t) { return t->graphic; }
    std::vector<std::string> log;
};

TEST_F(ToggleTest, TapFlipsAndShowsTheCheckMark) {
    Toggle* t = MakeToggle("music", {0, 0});
    app->Step();
    EXPECT_FALSE(Mark(t)->enabled()) << "off: no check mark";
    Tap(t->rectTransform());
    EXPECT_TRUE(t->isOn());
    app->Step(6);
    EXPECT_TRUE(Mark(t)->enabled());
    EXPECT_FLOAT_EQ(Mark(t)->color.a, 1);
    Tap(t->rectTransform());
    app->Step(6);
    EXPECT_FALSE(Mark(t)->enabled());
    EXPECT_FLOAT_EQ(Mark(t)->color.a, 1) << "its own alpha is restored once hidden";
    // The quiet change switches it on first, so the SetIsOn that follows finds nothing to change.
    // The log at the end must still hold just the two taps.
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);  // no change, no event
    t->SetInteractable(false);
    Tap(t->rectTransform());
    EXPECT_TRUE(t->isOn()) << "a non-interactable toggle ignores taps";
    EXPECT_EQ(log, (std::vector<std::string>{"music+", "music-"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = canvasRect()->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-200, 0});
    Toggle* b = MakeToggle("b", {0, 0});
    Toggle* c = MakeToggle("c", {200, 0});
    // Joining order matters: the group picks its first toggle as the default and later lists its
    // members in this order.
    for (Toggle* t : {a, b, c}) t->SetGroup(group);
    app->Step();
    group->EnsureValidState();
    EXPECT_TRUE(a->isOn()) << "a group that must keep one on starts with its first";
    // Start-up reports are dropped so that the log below begins with the first tap.
    log.clear();

    Tap(b->rectTransform());
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"})) << "the old one reports first";
    EXPECT_EQ(group->GetFirstActiveToggle(), b);
    Tap(b->rectTransform());
    EXPECT_TRUE(b->isOn()) << "the last on toggle cannot be switched off";
    EXPECT_EQ(log.size(), 2u) << "and nothing changed, so nothing is reported";

    group->allowSwitchOff = true;
    Tap(b->rectTransform());
    EXPECT_FALSE(group->AnyTogglesOn());
    c->SetIsOn(true);
    // Switching a on quietly also pushes c off, yet neither "a+" nor "c-" may appear in the log.
    a->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+", "b-", "c+"}))
        << "quiet changes stay quiet for the others too";

    DestroyImmediate(a->gameObject());
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{b, c})) << "a destroyed toggle leaves the group";
}

}  // namespace
