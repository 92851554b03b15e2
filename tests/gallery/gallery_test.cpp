// The gallery played headless: widgets answer taps, the heap settles in its board, taps burst.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/gallery/gallery_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/engine_components.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Runs the whole application headless on a stepped clock, so the tests decide with Step how many
// frames pass. root and canvas belong to the scene and are not valid once app is gone.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Files::SetDataDir((std::filesystem::temp_directory_path() / "br-gallery-test").string());
        AppOptions options;
        options.headless = true;
        options.steppedClock = true;
        options.headlessPixels = false;  // no pixels needed: keep frames cheap
        app = std::make_unique<Application>(options);
        // Component types must be registered before Build creates the scene from them.
        RegisterEngineComponents();
        ASSERT_TRUE(gallery::Build());
        root = GameObject::Find("Gallery(Clone)");
        ASSERT_NE(root, nullptr);
        canvas = root->GetComponent<ui::Canvas>();
    }
    void TearDown() override {
        // The application goes first so that whatever it logs while closing is still kept off
        // stderr.
        app.reset();
        Log::SetEchoToStderr(true);
    }
    // A press and release at an object's centre, one frame apart.
    void Tap(Transform* t) {
        // Pointer events use screen coordinates. The point is worked out once, so press and
        // release meet at the same spot even if a bubble moves in between.
        Vec2 screen = canvas->WorldToScreen(t->position());
        Input::PushPointer({0, PointerPhase::Down, screen});
        app->Step(1);
        Input::PushPointer({0, PointerPhase::Up, screen});
        app->Step(1);
    }
    std::unique_ptr<Application> app;
    GameObject* root = nullptr;
    ui::Canvas* canvas = nullptr;
};

TEST_F(GalleryTest, HeapSettlesInsideTheBoard) {
    app->Step(360);
    auto* board = root->transform()->Find("Board")->gameObject()->rectTransform();
    Transform* bubbles = board->Find("Bubbles");
    ASSERT_EQ(bubbles->childCount(), 28);
    for (Transform* b : bubbles->children()) {
        // Compared in the board's own space, so its place and scale on the canvas do not matter.
        Vec2 local = board->InverseTransformPoint(b->position());
        Rect r = board->rect();
        EXPECT_GT(local.x, r.x) << b->gameObject()->name();
        EXPECT_LT(local.x, r.xMax()) << b->gameObject()->name();
        EXPECT_GT(local.y, r.y) << b->gameObject()->name();
        // Sides and floor are strict, but a bubble's centre may lie up to 130 units above the top
        // edge.
        EXPECT_LT(local.y, r.yMax() + 130) << b->gameObject()->name();
    }
}

TEST_F(GalleryTest, ButtonAndBubbleTapsReachTheirHandlers) {
    app->Step(240);
    Transform* play = root->transform()->Find("Panel/Buttons/Play");
    Tap(play);
    EXPECT_EQ(play->Find("Text")->gameObject()->GetComponent<ui::Text>()->text(), "Pressed 1");

    Transform* bubble = root->transform()->Find("Board/Bubbles")->GetChild(3);
    Tap(bubble);
    auto* burst = root->transform()->Find("Burst")->gameObject()->GetComponent<ParticleSystem>();
    // Checked straight after the release, while the sparks are alive; 60 frames later none may be
    // left, so the burst must not repeat by itself.
    EXPECT_GT(burst->particleCount(), 0);
    app->Step(60);
    EXPECT_EQ(burst->particleCount(), 0) << "sparks die within their lifetime";
}

}  // namespace
