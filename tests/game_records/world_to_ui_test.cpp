/*
 * Checks GameManager::WorldToUIPoint for two canvas modes. An overlay canvas yields a screen point
 * computed through the camera, and a camera canvas yields a point local to the target rect. A
 * headless application of fixed size makes the expected pixels exact.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/records/game_manager.h"

namespace {

engine::AppOptions Headless() {
    engine::AppOptions o;
    o.width = 540;
    o.height = 960;
    o.headless = true;
    o.steppedClock = true;
    return o;
}

class WorldToUIPointTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    engine::ui::Canvas* MakeCanvas(engine::ui::RenderMode mode) {
        auto* go = engine::GameObject::Create("Canvas", nullptr, true);
        auto* c = go->AddComponent<engine::ui::Canvas>();
        c->renderMode = mode;
        // No frame runs in these tests, so the canvas is placed by hand before its rect is used.
        c->UpdatePlacement();
        return c;
    }
    engine::Application app{Headless()};
};

TEST_F(WorldToUIPointTest, OverlayCanvasGivesTheScreenPointThroughTheCamera) {
    auto* canvas = MakeCanvas(engine::ui::RenderMode::ScreenSpaceOverlay);
    const engine::Camera* cam = &engine::Camera::main();  // 10 world units tall
    engine::Vec2 centre = GameManager::WorldToUIPoint(canvas, cam, canvas->rectTransform(), {0, 0});
    EXPECT_NEAR(centre.x, 270, 0.01);
    EXPECT_NEAR(centre.y, 480, 0.01);
    // 960 pixels over 10 units is 96 a unit, so y = 5 lands at 480 + 5 * 96 = 960, the top edge.
    engine::Vec2 top = GameManager::WorldToUIPoint(canvas, cam, canvas->rectTransform(), {0, 5});
    EXPECT_NEAR(top.y, 960, 0.01);
}

TEST_F(WorldToUIPointTest, CameraCanvasGivesAPointLocalToTheRect) {
    auto* canvas = MakeCanvas(engine::ui::RenderMode::ScreenSpaceCamera);
    auto* target = engine::GameObject::Create("coinIcon", canvas->transform(), true)->rectTransform();
    // An offset from the canvas centre, so a result relative to the canvas instead of the target
    // would fail.
    target->anchoredPosition = {120, -300};
    // A round trip: TransformPoint takes a local point to the world, and WorldToUIPoint must bring
    // it back.
    for (engine::Vec2 local : {engine::Vec2{0, 0}, engine::Vec2{10, 20}, engine::Vec2{-45, 7}}) {
        engine::Vec2 world = target->TransformPoint(local);
        engine::Vec2 back = GameManager::WorldToUIPoint(canvas, nullptr, target, world);
        EXPECT_NEAR(back.x, local.x, 0.05);
        EXPECT_NEAR(back.y, local.y, 0.05);
    }
}

}  // namespace
