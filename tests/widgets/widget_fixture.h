// A headless application with the stepped clock, and helpers to build rectangles and read where
// the layout put them.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"

namespace widgets_test {

/// Edges of a child measured from its parent's top-left corner (x right, y down), and its size.
struct Placed {
    float x, y, w, h;
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { StartApp(1080, 1920); }
    void StartApp(int width, int height) {
        engine::Log::SetEchoToStderr(getenv("WIDGETS_LOG") != nullptr);
        engine::AppOptions o;
        o.headless = true;
        o.headlessPixels = false;
        o.steppedClock = true;
        o.width = width;
        o.height = height;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        engine::ui::RegisterUiComponents();  // also installs the layout and pointer passes
        engine::ui::RegisterWidgetComponents();
    }
    void TearDown() override { app.reset(); }

    /// A rectangle object with anchors at the parent's centre.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent, true);
        engine::RectTransform* rt = go->rectTransform();
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }

    /// Where a child's rectangle sits inside its parent's rectangle, from the world corners.
    static Placed PlacedIn(engine::RectTransform* child, engine::RectTransform* parent) {
        engine::Vec2 c[4];
        child->GetWorldCorners(c);
        engine::Vec2 bl = parent->InverseTransformPoint(c[0]);
        engine::Vec2 tr = parent->InverseTransformPoint(c[2]);
        engine::Rect pr = parent->rect();
        return {bl.x - pr.x, pr.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y};
    }

    std::unique_ptr<engine::Application> app;
};

/// A phone-sized screen (half the reference resolution) with an overlay canvas scaled to the
/// 1080 x 1920 reference, an event system, and pointer gestures in canvas units.
class WidgetUiTest : public WidgetTest {
protected:
    void SetUp() override {
        StartApp(540, 960);
        engine::Camera::main() = engine::Camera{};
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* go = engine::GameObject::Create("Canvas", nullptr, true);
        go->AddComponent<engine::ui::CanvasScaler>();
        canvas = go->AddComponent<engine::ui::Canvas>();
        canvas->UpdatePlacement();
    }
    engine::RectTransform* canvasRect() const { return canvas->rectTransform(); }

    /// Screen pixels of the centre of a rect (or of a point of it given in its local units).
    engine::Vec2 ScreenOf(engine::RectTransform* rt) const { return ScreenOf(rt, rt->rect().center()); }
    engine::Vec2 ScreenOf(engine::RectTransform* rt, engine::Vec2 local) const {
        return canvas->WorldToScreen(rt->TransformPoint(local));
    }
    // A finger (pointer 1): unlike the mouse it is gone after it lifts, so nothing stays hovered.
    void Down(engine::Vec2 p, int id = 1) { engine::Input::PushPointer({id, engine::PointerPhase::Down, p}); }
    void Move(engine::Vec2 p, int id = 1) { engine::Input::PushPointer({id, engine::PointerPhase::Move, p}); }
    void Up(engine::Vec2 p, int id = 1) { engine::Input::PushPointer({id, engine::PointerPhase::Up, p}); }
    /// Press and release at a screen point, one frame each.
    void Tap(engine::Vec2 p) {
        Down(p);
        app->Step();
        Up(p);
        app->Step();
    }
    void Tap(engine::RectTransform* rt) { Tap(ScreenOf(rt)); }
    /// Keys and text typed during the next frame.
    void Type(const std::string& text) {
        engine::Input::PushText(text);
        app->Step();
    }
    void Press(engine::Key k) {
        engine::Input::PushKey(k);
        app->Step();
    }

    engine::ui::EventSystem* events = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

inline void ExpectPlaced(const Placed& got, const Placed& want, const std::string& what) {
    constexpr float eps = 0.02f;
    EXPECT_NEAR(got.x, want.x, eps) << what << " x";
    EXPECT_NEAR(got.y, want.y, eps) << what << " y";
    EXPECT_NEAR(got.w, want.w, eps) << what << " width";
    EXPECT_NEAR(got.h, want.h, eps) << what << " height";
}

}  // namespace widgets_test
