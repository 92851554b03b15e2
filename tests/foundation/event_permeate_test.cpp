/*
 * Checks that an overlay stops a press unless it lands on the one object named as the overlay's
 * target. The fixture stacks a button, a second box and a full-screen overlay on one canvas, and
 * Tap feeds a press through the input queue and the event system. What got through is read back
 * from the PressLog on each box. The last test stands apart and checks a colour helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"
#include "foundation/events/event_permeate.h"
#include "foundation/register.h"
#include "foundation/util/plugin_extension.h"

namespace {

// Records the pointer events that reach its object.
class PressLog : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    // Kept in arrival order, so a test can compare the whole sequence and not just whether
    // something arrived.
    std::vector<std::string> got;
    void OnPointerDown(engine::ui::PointerEventData&) override { got.push_back("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { got.push_back("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { got.push_back("click"); }
};

engine::AppOptions Headless() {
    engine::AppOptions o;
    o.width = 540;
    o.height = 960;
    o.headless = true;
    o.steppedClock = true;
    return o;
}

// The size and position are in canvas units from the centre. On the 540 x 960 screen a box at
// (200, 0) has its centre at (270 + 200, 480) = (470, 480).
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    auto* go = engine::GameObject::Create(name, parent, true);
    go->rectTransform()->anchoredPosition = pos;
    go->rectTransform()->sizeDelta = size;
    go->AddComponent<engine::ui::Image>();
    return go;
}

// A button under a full-screen guide overlay that lets presses through to it only.
class EventPermeateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::ui::RegisterUiComponents();
        auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
        canvasGo->AddComponent<engine::ui::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        button = Box("button", canvasGo->transform(), {0, 0}, {100, 100});
        buttonLog = button->AddComponent<PressLog>();
        other = Box("other", canvasGo->transform(), {200, 0}, {60, 60});
        otherLog = other->AddComponent<PressLog>();
        // Created last, so it is the topmost sibling and covers both boxes. Built any earlier, it
        // would not stand between the pointer and the boxes.
        auto* overlay = Box("guideMask", canvasGo->transform(), {0, 0}, {540, 960});
        permeate = overlay->AddComponent<foundation::EventPermeate>();
        permeate->target = button;
        app.Step();
    }
    // Press and release are pushed in separate frames, each followed by a step that handles it.
    // The point is in screen pixels.
    void Tap(engine::Vec2 screen) {
        engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
        app.Step();
        engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
        app.Step();
    }
    // A member, so the application exists before SetUp creates objects in it and lasts until the
    // fixture is destroyed.
    engine::Application app{Headless()};
    engine::GameObject *button = nullptr, *other = nullptr;
    PressLog *buttonLog = nullptr, *otherLog = nullptr;
    foundation::EventPermeate* permeate = nullptr;
};

TEST_F(EventPermeateTest, PressOnTheTargetFallsThroughTheOverlay) {
    Tap({270, 480});  // the button's centre
    // The click comes after the release, and one tap must give each event once.
    EXPECT_EQ(buttonLog->got, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventPermeateTest, OverlayBlocksTheButtonWithoutATarget) {
    permeate->target = nullptr;
    Tap({270, 480});
    EXPECT_TRUE(buttonLog->got.empty());
}

TEST_F(EventPermeateTest, PressElsewhereGoesNowhere) {
    // The other box spans x 440 to 500, so the tap is inside it but outside the button, which ends
    // at x 320.
    Tap({470, 480});  // over the other box, which is not the target
    EXPECT_TRUE(buttonLog->got.empty());
    EXPECT_TRUE(otherLog->got.empty());
}

TEST_F(EventPermeateTest, TargetComesFromThePrefabPath) {
    // The prefab names its component by a string, so the type has to be registered before the text
    // is built.
    foundation::RegisterFoundationComponents();
    auto* go = engine::Prefab::BuildFromText(
        R"({"name": "mask", "components": [{"type": "EventPermeate", "target": "hole"}],
        "children": [{"name": "hole"}]})",
        nullptr);
    auto* p = go->GetComponent<foundation::EventPermeate>();
    ASSERT_NE(p, nullptr);
    // The target is written as a path from the object that holds the component, here to its child.
    EXPECT_EQ(p->target.get(), go->transform()->Find("hole")->gameObject());
}

TEST_F(EventPermeateTest, DestroyedTargetIsIgnored) {
    engine::DestroyImmediate(button);
    Tap({270, 480});
    // The button's log was destroyed with the button, so buttonLog must not be read here.
    EXPECT_TRUE(otherLog->got.empty());
}

TEST(PluginExtension, SetColorAlphaKeepsTheColour) {
    // This test has no fixture, so it needs an engine of its own before it creates objects.
    engine::Engine eng;
    auto* img = engine::GameObject::Create("img", nullptr, true)->AddComponent<engine::ui::Image>();
    img->color = engine::Color{0.2f, 0.4f, 0.6f, 1};
    foundation::PluginExtension::SetColorAlpha(img, 0.25f);
    EXPECT_EQ(img->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    // A null image must be accepted and do nothing.
    foundation::PluginExtension::SetColorAlpha(nullptr, 1);
}

}  // namespace
