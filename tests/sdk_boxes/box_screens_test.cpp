// The three box screens drawn by the software device over a play-screen background: the popup box
// at rest, the bubble after its appearance, the float box in flight, and the popup's burst. Each
// shot is written as a PNG to look at (BR_SCREENSHOT_DIR, else the temp folder) and checked to
// show its box where the box is.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/io/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/boxes/lumo_float_box_view.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

class BoxScreensTest : public BoxesTest {
protected:
    bool WantsPixels() const override { return true; }
    std::string ServerPatch() const override {
        return R"({"games": {"Openbox__popup": {"firstTimes": 0}, "Openbox__bubble": {"firstTimes": 0},
                             "Openbox__float": {"firstTimes": 0}}})";
    }
    void SetUp() override {
        BoxesTest::SetUp();
        // The play screen's background behind the boxes.
        engine::GameObject* back = engine::GameObject::Create("Backdrop", nullptr, true);
        auto* canvas = back->AddComponent<engine::ui::Canvas>();
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        canvas->sortingOrder = -100;
        back->AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject* image = engine::GameObject::Create("bg", back->transform(), true);
        engine::RectTransform* rt = image->rectTransform();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        image->AddComponent<engine::ui::Image>()->SetSprite(
            engine::Resources::LoadSprite("Sprites/Backgrounds/bg_0"));
        UseNullDevice();
    }
    // Frames between the shots are drawn by a device that keeps no pixels: the software device
    // only draws the shots (a full-screen reward view costs it tens of milliseconds a frame).
    void UseNullDevice() {
        const engine::Vec2 size = app->device()->OutputSize();
        nullDevice_ = engine::CreateNullRenderDevice(int(size.x), int(size.y));
        app->renderSystem().SetDevice(nullDevice_.get());
    }
    // Draws one frame with pixels, writes it and returns it.
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        app->renderSystem().SetDevice(app->device());
        Step(1);
        const char* dir = std::getenv("BR_SCREENSHOT_DIR");
        const std::filesystem::path folder =
            dir ? dir : (std::filesystem::temp_directory_path() / "br-box-screens");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(app->Screenshot((folder / (name + ".png")).string()));
        std::shared_ptr<engine::Texture> frame = app->device()->ReadPixels();
        app->renderSystem().SetDevice(nullDevice_.get());
        return frame;
    }
    void TearDown() override {
        if (app) app->renderSystem().SetDevice(app->device());
        BoxesTest::TearDown();
    }
    std::unique_ptr<engine::RenderDevice> nullDevice_;
    // The colour of the frame at a world point.
    static uint32_t PixelAt(const std::shared_ptr<engine::Texture>& frame, engine::GameObject* at) {
        auto* canvas = at->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        const engine::Vec2 screen = canvas->WorldToScreen(at->transform()->position());
        return frame->GetPixel(int(screen.x), frame->height() - 1 - int(screen.y));
    }
    // True when a pixel within radius screen pixels of the object's centre passes the test.
    static bool AnyPixelNear(const std::shared_ptr<engine::Texture>& frame, engine::GameObject* at,
                             int radius, const std::function<bool(int r, int g, int b)>& test) {
        auto* canvas = at->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        const engine::Vec2 screen = canvas->WorldToScreen(at->transform()->position());
        const int cx = int(screen.x), cy = frame->height() - 1 - int(screen.y);
        for (int y = std::max(0, cy - radius); y <= std::min(frame->height() - 1, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x <= std::min(frame->width() - 1, cx + radius); ++x) {
                const uint32_t p = frame->GetPixel(x, y);
                if (test(Red(p), Green(p), Blue(p))) return true;
            }
        return false;
    }
    static int Red(uint32_t rgba) { return int(rgba >> 24); }
    static int Green(uint32_t rgba) { return int((rgba >> 16) & 0xFF); }
    static int Blue(uint32_t rgba) { return int((rgba >> 8) & 0xFF); }
    engine::GameObject* Open(SceneType type) {
        EXPECT_TRUE(StepUntil([&] { return ShownView(type) != nullptr; })) << LogText();
        return ShownView(type);
    }
};

TEST_F(BoxScreensTest, PopupBoxAtRestAndBursting) {
    Login();
    sdk::OpenPopupBox(nullptr);
    ASSERT_NE(Open(SceneType::PopupBox), nullptr);
    StepSeconds(3.6);  // scaled in, bouncing, the no-thanks faded in
    auto frame = Shoot("popup_box");
    // The gift is red-pink where it stands; the open button is gold.
    const uint32_t gift = PixelAt(frame, ViewPart(SceneType::PopupBox, "content/box"));
    EXPECT_GT(Red(gift), 150) << std::hex << gift;
    EXPECT_LT(Green(gift), Red(gift) - 40) << std::hex << gift;
    const uint32_t button = PixelAt(frame, ViewPart(SceneType::PopupBox, "content/openBtn/row/label"));
    EXPECT_GT(Red(button) + Green(button), 300) << std::hex << button;

    Tap(ViewPart(SceneType::PopupBox, "content/openBtn"));
    ASSERT_TRUE(StepUntil([&] { return Logged("/api/game/finished"); }));
    Step(40);  // the squeeze is over: the box bursts open
    Shoot("popup_box_burst");
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }));
    Step(40);
    Shoot("popup_box_settlement");
}

TEST_F(BoxScreensTest, BubbleBoxAfterItsAppearance) {
    Login();
    sdk::OpenBubbleBox(engine::Vec2{-200, 250}, nullptr);
    ASSERT_NE(Open(SceneType::BubbleBox), nullptr);
    StepSeconds(2);
    auto frame = Shoot("bubble_box");
    // The gift inside the bubble is a deep purple, unlike anything on the light backdrop.
    EXPECT_TRUE(AnyPixelNear(frame, ViewPart(SceneType::BubbleBox, "root/box"), 30,
                             [](int r, int g, int b) { return r > 100 && g < 140 && b > 180; }));
}

TEST_F(BoxScreensTest, FloatBoxInFlight) {
    Login();
    sdk::OpenFloatBox(nullptr);
    engine::GameObject* view = Open(SceneType::FloatBox);
    ASSERT_NE(view, nullptr);
    StepSeconds(4.5);
    auto frame = Shoot("float_box");
    // The gift under the balloons is yellow-orange, unlike anything on the light backdrop.
    engine::GameObject* box = ViewPart(SceneType::FloatBox, "boxRoot");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(
        AnyPixelNear(frame, box, 70, [](int r, int g, int b) { return r > 220 && g > 120 && b < 90; }));
}

}  // namespace
}  // namespace boxes_test
