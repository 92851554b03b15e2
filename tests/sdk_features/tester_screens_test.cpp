// Screenshots of the testers' screens on the software device, written beside the test binary to be
// looked at: the log console with coloured lines and the SDK demo panel. Each checks the picture
// is not blank.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/io/texture.h"
#include "sdk/core/feature_actions.h"
#include "sdk/demo/ad_controller.h"
#include "sdk/ui/lumo_log.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

// Fixture for both screenshot tests. It turns pixels on, puts a full-screen backdrop behind the
// screens, and gives the tests Shot, which saves a frame and samples its colours.
class TesterScreens : public FeatureTest {
protected:
    bool WantPixels() const override { return true; }
    void SetUp() override {
        FeatureTest::SetUp();
        sdk::InstallDemoModule();
        // Sorting order -10 places the backdrop below canvases with a higher order, so the screens
        // are drawn over a real picture.
        engine::Prefab::BuildFromText(R"({"name": "Backdrop", "rect": {"anchor": "stretch"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": -10},
                           {"type": "CanvasScaler"}],
            "children": [{"name": "bg", "rect": {"anchor": "stretch"},
                          "components": [{"type": "Image", "sprite": "Sprites/Backgrounds/bg_1"}]}]})",
                                      nullptr, "backdrop");
    }
    /// Saves the frame and checks it has more than a couple of colours.
    void Shot(const std::string& name) {
        // One more frame runs first, so changes made just before the call are in the picture.
        Frames(1);
        const std::string path = Screenshot(name);
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = engine::DecodeTexture(bytes);
        // A failed assertion leaves only Shot, not the test that called it.
        ASSERT_TRUE(picture) << path;
        std::set<uint32_t> colours;
        const uint8_t* px = picture->pixels();
        const size_t size = size_t(picture->width()) * size_t(picture->height()) * 4;
        // Four bytes make a pixel, so the step visits every 97th one. A 100 by 100 picture has
        // 40000 bytes and gives 104 samples; the bound keeps all bytes of a sample inside the
        // buffer.
        for (size_t i = 0; i + 3 < size; i += 4 * 97)
            colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
        // At least 13 different sampled RGB values are needed; alpha is ignored.
        EXPECT_GT(colours.size(), 12u) << name << " looks blank";
        std::cout << "screenshot: " << path << "\n";
    }
};

TEST_F(TesterScreens, LogConsoleWithColouredLines) {
    sdk::FeatureActions::Show(sdk::SceneType::Log);
    Frames(2);
    ASSERT_NE(sdk::LumoLog::Instance, nullptr);
    sdk::LumoLog::Instance->ClearLog();
    StartServerAndLogin();
    engine::Log::Warning("the advertisement took 3.2 s to load");
    engine::Log::Error("初始化失败,请检查配置文件(SDKConfig)");
    engine::Log::Exception("json: unexpected end of input", "at ViewModel.ReqStar");
    engine::Log::Info("<color=#00FF00>成就配置</color> 下一个宝箱是第2个宝箱");
    sdk::LumoLog::Instance->ResetConfigInfo();
    Frames(10);
    Shot("log_console");
}

TEST_F(TesterScreens, SdkDemoPanel) {
    StartServerAndLogin();
    ASSERT_TRUE(sdk::ADController::Open());
    Frames(2);
    sdk::ADController::Run("SDKInit");
    sdk::ADController::Run("GetUserCoinInfo");
    // The condition never holds, so this is a plain wait that gives the two actions above time to
    // finish before the picture.
    FramesUntil([] { return false; }, 30);
    Shot("sdk_demo");
}

}  // namespace
}  // namespace feature_test
