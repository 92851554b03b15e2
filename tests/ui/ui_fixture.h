// Shared set-up for UI tests: a headless application with real pixels, an event system, and
// helpers to build canvases and rect objects and to play pointer gestures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiTest : public ::testing::Test {
protected:
    void StartApp(int width, int height) {
        AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = width;
        o.height = height;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->ok());
        RegisterUiComponents();
        Camera::main() = Camera{};
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void SetUp() override { StartApp(540, 960); }
    void TearDown() override { app.reset(); }

    /// A root canvas with a scaler at the 1080x1920 reference.
    Canvas* MakeCanvas(const char* name, RenderMode mode = RenderMode::ScreenSpaceOverlay, int order = 0) {
        GameObject* go = GameObject::Create(name, nullptr, true);
        go->AddComponent<CanvasScaler>();
        auto* c = go->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        c->UpdatePlacement();
        return c;
    }

    /// A rect child placed by its centre (anchors at the parent's centre).
    GameObject* MakeRect(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent, true);
        auto* rt = go->rectTransform();
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return go;
    }

    Image* MakeImage(const char* name, Transform* parent, Vec2 pos, Vec2 size, Color color = Color::White()) {
        auto* im = MakeRect(name, parent, pos, size)->AddComponent<Image>();
        im->color = color;
        return im;
    }

    /// Screen point (pixels, y up) of a canvas-local point of the given canvas.
    Vec2 ScreenOf(Canvas* c, Vec2 canvasLocal) {
        return c->WorldToScreen(c->transform()->TransformPoint(canvasLocal));
    }

    void Down(Vec2 p, int id = 0) { Input::PushPointer({id, PointerPhase::Down, p}); }
    void Move(Vec2 p, int id = 0) { Input::PushPointer({id, PointerPhase::Move, p}); }
    void Up(Vec2 p, int id = 0) { Input::PushPointer({id, PointerPhase::Up, p}); }
    /// Press and release at p, one frame each.
    void Tap(Vec2 p, int id = 0) {
        Down(p, id);
        app->Step();
        Up(p, id);
        app->Step();
    }

    std::unique_ptr<Application> app;
    EventSystem* events = nullptr;
};

}  // namespace uitest
