// The cached backdrop: the same pixels as drawing it each frame, drawn again only when what it
// draws changes, and counted as what the device is sent.
#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/ui/cached_layer.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// A backdrop (opaque background, a translucent pane, a translucent sprite) under a cached layer,
// and a label-like image drawn over it each frame.
class LayerCacheTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Camera::main().background = Color::Hex(0x102030);
        canvas = MakeCanvas("Canvas");
        GameObject* backdrop = MakeRect("backdrop", canvas->transform(), {}, {1080, 1920});
        cached = backdrop->AddComponent<CachedLayer>();
        MakeImage("bg", backdrop->transform(), {0, -200}, {1080, 1400}, Color::Hex(0x336699));
        pane = MakeImage("pane", backdrop->transform(), {0, 100}, {700, 900}, Color{1, 1, 1, 0.3f});
        auto tex = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, (x + y) % 2 ? 0xFF802080 : 0x20FF8040);
        sprite = tex;
        MakeImage("tile", backdrop->transform(), {-100, 300}, {300, 300})
            ->SetSprite(Sprite::FromTexture(tex));
        front = MakeImage("front", canvas->transform(), {150, 0}, {300, 200}, Color{0.9f, 0.8f, 0.1f, 0.6f});
    }
    std::shared_ptr<Texture> Frame() {
        app->Step();
        return app->device()->ReadPixels();
    }
    // The frame drawn with the cache, and drawn straight (the cache off) right after.
    void ExpectSameAsStraight(const char* what) {
        auto withCache = Frame();
        cached->SetEnabled(false);
        auto straight = Frame();
        cached->SetEnabled(true);
        ASSERT_TRUE(withCache && straight);
        int worst = 0;
        for (int i = 0; i < straight->width() * straight->height() * 4; ++i)
            worst = std::max(worst, std::abs(int(withCache->pixels()[i]) - int(straight->pixels()[i])));
        EXPECT_LE(worst, 1) << what;
    }

    Canvas* canvas = nullptr;
    CachedLayer* cached = nullptr;
    Image* pane = nullptr;
    Image* front = nullptr;
    std::shared_ptr<Texture> sprite;
};

TEST_F(LayerCacheTest, PicturesMatchDrawingStraightAndFollowChanges) {
    ExpectSameAsStraight("first frame");
    pane->color = Color{1, 0.5f, 0.5f, 0.5f};
    ExpectSameAsStraight("pane recoloured");
    pane->rectTransform()->anchoredPosition = {40, 60};
    ExpectSameAsStraight("pane moved");
    sprite->SetPixel(3, 3, 0xFFFFFFFF);
    sprite->Apply();
    ExpectSameAsStraight("sprite painted");
    Camera::main().background = Color::Hex(0x405060);
    ExpectSameAsStraight("clear colour changed");
}

TEST_F(LayerCacheTest, DrawsAgainOnlyWhenWhatItDrawsChanges) {
    Frame();
    EXPECT_EQ(cached->cache.renders(), 1);
    // The front image changes every frame: the backdrop does not.
    for (int i = 0; i < 3; ++i) {
        front->color.a = 0.2f * float(i + 1);
        Frame();
    }
    EXPECT_EQ(cached->cache.renders(), 1);
    pane->color.a = 0.6f;
    Frame();
    EXPECT_EQ(cached->cache.renders(), 2);
    // A device reset loses the picture.
    app->device()->DropUploads();
    Frame();
    EXPECT_EQ(cached->cache.renders(), 3);
    Frame();
    EXPECT_EQ(cached->cache.renders(), 3);
}

TEST_F(LayerCacheTest, SteadyFramesCountOneCopyAndDrawnAgainFramesCountTheLayersToo) {
    const Vec2 screen = app->device()->OutputSize();
    const double screenPixels = double(screen.x) * double(screen.y);
    Frame();
    RenderStats first = app->renderSystem().lastFrame();
    Frame();
    RenderStats steady = app->renderSystem().lastFrame();
    // The copy fills the screen once; the front image (150 x 100 pixels at half scale) comes on top.
    EXPECT_NEAR(steady.pixelsFilled, screenPixels + 150 * 100, 1.0);
    EXPECT_EQ(steady.drawCalls, 2);
    // Drawing it again sends the layers as well: background, pane and tile.
    const double layers = 540.0 * 700 + 350.0 * 450 + 150.0 * 150;
    EXPECT_NEAR(first.pixelsFilled, steady.pixelsFilled + layers, 2.0);
    EXPECT_GT(first.drawCalls, steady.drawCalls);
}

TEST_F(LayerCacheTest, ACachedLayerThatIsNotDrawnFirstDrawsStraight) {
    Canvas* under = MakeCanvas("Under", RenderMode::ScreenSpaceOverlay, -1);
    MakeImage("first", under->transform(), {}, {100, 100}, Color::Hex(0xFF0000));
    ExpectSameAsStraight("after another canvas");
    EXPECT_EQ(cached->cache.renders(), 0);
}

}  // namespace
}  // namespace uitest
