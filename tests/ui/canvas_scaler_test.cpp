/*
 * Checks how a canvas is sized and placed for different screen shapes, and how points convert
 * between screen pixels and a rect's local space. The scale formula is tested alone first, as a
 * table of screens against one 1080 by 1920 reference. The other tests start the app at a chosen
 * window size, build a canvas and read back its size, position and world scale. Canvas units are
 * screen pixels divided by the scale factor.
 */
#include "engine/ui/rect_transform_utility.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    ScreenMatchMode mode;
    float scale;
};

// With rx = width / 1080 and ry = height / 1920, match 0 takes rx and match 1 takes ry. Expand
// expects the smaller ratio and Shrink the larger: the tablet has rx 1.422 and ry 1.067, so they
// give 1.067 and 1.422. At match 0.5 the tablet gives 1.232; a plain average would be 1.244, well
// outside the tolerance.
TEST(CanvasScalerMath, PhoneAndTabletShapes) {
    const Vec2 ref{1080, 1920};
    const ScaleCase cases[] = {
        {"reference phone", {1080, 1920}, 0, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {"tall phone, width", {1080, 2340}, 0, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {"tall phone, height", {1080, 2340}, 1, ScreenMatchMode::MatchWidthOrHeight, 2340.0f / 1920},
        {"half-size phone", {540, 960}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
        {"tablet, height", {1536, 2048}, 1, ScreenMatchMode::MatchWidthOrHeight, 2048.0f / 1920},
        {"tablet, width", {1536, 2048}, 0, ScreenMatchMode::MatchWidthOrHeight, 1536.0f / 1080},
        // Half way blends the logarithms: sqrt(rx * ry), not their average.
        {"tablet, half",
         {1536, 2048},
         0.5f,
         ScreenMatchMode::MatchWidthOrHeight,
         std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {"2x wide vs 2x tall meet at 1", {2160, 960}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {"expand on tablet", {1536, 2048}, 0, ScreenMatchMode::Expand, 2048.0f / 1920},
        {"expand on tall phone", {1080, 2340}, 0, ScreenMatchMode::Expand, 1.0f},
        {"shrink on tablet", {1536, 2048}, 0, ScreenMatchMode::Shrink, 1536.0f / 1080},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, ref, c.mode, c.match), c.scale, 1e-4f) << c.name;
}

class CanvasPlacement : public UiTest {
protected:
    // The empty override keeps UiTest::SetUp from running, so each test must call StartApp with
    // its own window size before making a canvas.
    void SetUp() override {}
};

TEST_F(CanvasPlacement, OverlayRootSpansTheScreenInCanvasUnits) {
    // 540 / 1080 and 960 / 1920 are both 0.5, so the canvas measures 540 / 0.5 = 1080 by 960 / 0.5
    // = 1920 units.
    StartApp(540, 960);
    Canvas* c = MakeCanvas("Canvas");
    auto* rt = c->rectTransform();
    EXPECT_NEAR(c->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(rt->size().x, 1080, 1e-3f);
    EXPECT_NEAR(rt->size().y, 1920, 1e-3f);
    // World is screen pixels: the centre of the canvas is the middle of the window.
    EXPECT_NEAR(rt->position().x, 270, 1e-3f);
    EXPECT_NEAR(rt->position().y, 480, 1e-3f);
    GameObject* corner = MakeRect("corner", rt, {}, {10, 10});
    // Both anchors at {1, 1} pin the rect to the canvas's top right corner, which in world space
    // is the window's far corner in pixels.
    corner->rectTransform()->anchorMin = corner->rectTransform()->anchorMax = {1, 1};
    EXPECT_NEAR(corner->transform()->position().x, 540, 1e-3f);
    EXPECT_NEAR(corner->transform()->position().y, 960, 1e-3f);
}

TEST_F(CanvasPlacement, CameraCanvasMapsReferenceHeightToTenWorldUnits) {
    StartApp(1080, 1920);
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    GameObject* a = MakeRect("a", c->transform(), {0, 0}, {100, 100});
    GameObject* b = MakeRect("b", c->transform(), {1920, 960}, {100, 100});
    Vec2 pa = a->transform()->position(), pb = b->transform()->position();
    EXPECT_NEAR(pa.x, 0, 1e-5f);
    EXPECT_NEAR(pb.y - pa.y, 5.0f, 1e-4f);   // 960 canvas units = half the 10-unit view
    EXPECT_NEAR(pb.x - pa.x, 10.0f, 1e-4f);  // 1920 units across
    // A bubble radius of 63 canvas units in world units, as physics sees it.
    EXPECT_NEAR(63 * c->transform()->lossyScale().x, 63 * 10.0f / 1920, 1e-6f);
}

TEST_F(CanvasPlacement, CameraCanvasFollowsTheCameraAndScreenShape) {
    StartApp(540, 1170);  // a tall phone at half size: matching width keeps 1080 units across
    Camera::main().position = {3, -2};
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    // The scale is 540 / 1080 = 0.5, so the height grows to 1170 / 0.5 = 2340 units and one unit
    // shrinks to 10 / 2340 in the world.
    EXPECT_NEAR(c->rectTransform()->size().x, 1080, 1e-2f);
    EXPECT_NEAR(c->rectTransform()->size().y, 2340, 1e-2f);
    EXPECT_NEAR(c->transform()->position().x, 3, 1e-5f);
    EXPECT_NEAR(c->transform()->position().y, -2, 1e-5f);
    // The whole canvas height still spans the camera's 10 units.
    EXPECT_NEAR(2340 * c->transform()->lossyScale().y, 10, 1e-3f);
}

struct ConvertCase {
    RenderMode mode;
    Vec2 screen;
    Vec2 local;  // expected point in the canvas root's local space
};

TEST_F(CanvasPlacement, ScreenAndLocalPointsRoundTrip) {
    StartApp(540, 960);
    Canvas* overlay = MakeCanvas("Overlay");
    Canvas* camera = MakeCanvas("Camera", RenderMode::ScreenSpaceCamera);
    const ConvertCase cases[] = {
        {RenderMode::ScreenSpaceOverlay, {270, 480}, {0, 0}},
        {RenderMode::ScreenSpaceOverlay, {0, 0}, {-540, -960}},
        {RenderMode::ScreenSpaceOverlay, {540, 960}, {540, 960}},
        {RenderMode::ScreenSpaceCamera, {270, 480}, {0, 0}},
        {RenderMode::ScreenSpaceCamera, {135, 720}, {-270, 480}},
    };
    // Offsets are taken from the window's centre and divided by the scale 0.5: screen {135, 720}
    // is {-135, 240} from {270, 480}, which gives local {-270, 480}. The way back goes through
    // world space, so it checks the canvas transform too.
    for (const auto& k : cases) {
        Canvas* c = k.mode == RenderMode::ScreenSpaceOverlay ? overlay : camera;
        Vec2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(c->rectTransform(), k.screen,
                                                                             c->eventCamera(), local));
        EXPECT_NEAR(local.x, k.local.x, 1e-2f);
        EXPECT_NEAR(local.y, k.local.y, 1e-2f);
        Vec2 back =
            RectTransformUtility::WorldToScreenPoint(c->eventCamera(), c->transform()->TransformPoint(local));
        EXPECT_NEAR(back.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, k.screen.y, 1e-2f);
    }
    // A child rect: local points are relative to its pivot.
    GameObject* child = MakeRect("child", camera->transform(), {100, 200}, {50, 50});
    Vec2 local;
    // The child sits {100, 200} units from the centre, which is {50, 100} pixels at scale 0.5, so
    // this screen point is its pivot.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(child->rectTransform(), {270 + 50, 480 + 100},
                                                             camera->eventCamera(), local);
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
    // 50 units are 25 pixels, so the rect reaches 12.5 pixels from its centre at {320, 580}. An
    // offset of 10 pixels each way is inside; 30 across is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {330, 590},
                                                                   camera->eventCamera()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {350, 590},
                                                                    camera->eventCamera()));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {0, 0}, nullptr, local));
}

TEST_F(CanvasPlacement, PlacementFollowsAScreenResize) {
    // The window stays at 540 by 960; the scaler's settings change instead, with a Step before
    // each check.
    StartApp(540, 960);
    Canvas* c = MakeCanvas("Canvas");
    c->gameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    app->Step();
    EXPECT_NEAR(c->rectTransform()->size().y, 1920, 1e-2f);
    // Constant pixel size leaves the reference out: 540 / 2 = 270 units across.
    c->gameObject()->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    c->gameObject()->GetComponent<CanvasScaler>()->scaleFactor = 2;
    app->Step();
    EXPECT_NEAR(c->rectTransform()->size().x, 270, 1e-2f);
    EXPECT_NEAR(c->transform()->lossyScale().x, 2, 1e-5f);
}

}  // namespace
}  // namespace uitest
