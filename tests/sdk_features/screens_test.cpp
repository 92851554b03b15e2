// Screenshots of the reward screens on the software device, written beside the test binary to be
// looked at: the settlement before and after doubling, the ad-loading cover, the simulated
// advertisement, and a toast in English and Indonesian. Each checks the picture is not blank.
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/io/texture.h"
#include "localisation/languages_tool.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_features/feature_fixture.h"
#include "tests/sdk_features/test_models.h"

namespace feature_test {
namespace {

class Screens : public FeatureTest {
protected:
    // Options reads this while the base fixture sets up, so the drawing device is chosen before
    // any test body runs.
    bool WantPixels() const override { return true; }
    void SetUp() override {
        // The base setup comes first because it registers the component types that the backdrop's
        // text refers to. The order of -10 puts the backdrop behind canvases with a higher one.
        FeatureTest::SetUp();
        // A play-screen-like backdrop behind the SDK's canvases.
        engine::Prefab::BuildFromText(R"({"name": "Backdrop", "rect": {"anchor": "stretch"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": -10},
                           {"type": "CanvasScaler"}],
            "children": [{"name": "bg", "rect": {"anchor": "stretch"},
                          "components": [{"type": "Image", "sprite": "Sprites/Backgrounds/bg_1"}]}]})",
                                      nullptr, "backdrop");
    }
    std::string ConfigPatch() const override {
        // With a single prize in the list the draw has one possible outcome, 0.05 with one
        // doubling, so the picture shows the same offer on each run.
        return R"({"games": {"Openbox__popup": {"prizes": [
            {"id": "1", "sysCode": "GOLD_COIN", "amount": 0.05, "weight": 1, "doubles": 1}]}}})";
    }
    /// Advances game time in big steps (rendering in software is slow).
    void Seconds(float s) {
        // Each frame advances 0.1 seconds, so Seconds(4) draws 40 frames and Seconds(0.5f) draws
        // int(5.5), which is 5. The half added before the cast rounds to the nearest frame. The
        // default step is restored afterwards.
        engine::Time::UseSteppedClock(0.1);
        Frames(int(s * 10 + 0.5f));
        engine::Time::UseSteppedClock();
    }
    /// Saves the frame and checks it has more than a couple of colours.
    void Shot(const std::string& name) {
        // One more frame is drawn so that the picture shows the state the test has just reached.
        Frames(1);
        const std::string path = Screenshot(name);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = engine::DecodeTexture(bytes);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width(), 540);
        std::set<uint32_t> colours;
        const uint8_t* px = picture->pixels();
        const size_t size = size_t(picture->width()) * size_t(picture->height()) * 4;
        // Every 97th pixel is sampled at four bytes each. A row of 540 is not a multiple of 97, so
        // the samples drift across the columns instead of following one. Alpha is left out of the
        // packed colour.
        for (size_t i = 0; i + 3 < size; i += 4 * 97)
            colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
        EXPECT_GT(colours.size(), 12u) << name << " looks blank";
        std::cout << "screenshot: " << path << "\n";
    }
};

TEST_F(Screens, SettlementBeforeAndAfterDoubling) {
    StartServerAndLogin();
    TestBoxModel& model = TestBoxModel::Instance();
    model.Reset(sdk::SceneType::PopupBox);
    bool paid = false;
    // No failure callback is given, so a failed request shows up as a timeout of the wait below.
    model.ReqFinished([&] { paid = true; }, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return paid; }));
    Seconds(4);
    Shot("settlement_offer");

    auto* view = sdk::SDKUIManager::Instance()
                     .GetView(sdk::SceneType::Settlement)
                     ->GetComponent<sdk::LumoSettlementView>();
    Tap(view->getBtn->gameObject());
    // The doubled award alone is not enough: the view must also be unlocked before its final state
    // is photographed.
    ASSERT_TRUE(FramesUntil([&] { return sdk::SettlementModel::isGetDoubleAward && !view->isLockView; }));
    Seconds(0.5f);
    Shot("settlement_doubled");
}

TEST_F(Screens, AdLoadingCoverAndSimulatedAdvertisement) {
    // With this setting on, the advertisement is a simulated screen that can be photographed.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    sdk::AdModel::Play("bomb", sdk::AdType::reward, sdk::BannerType::size_smart, {});
    // Twenty frames are about a third of a second, short enough for the loading cover to be still
    // up. The 1.5 seconds that follow outlast the simulated load.
    Frames(20);
    Shot("ad_loading");
    Seconds(1.5f);
    Shot("ad_simulated");
}

TEST_F(Screens, ToastInEnglishAndIndonesian) {
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::NONE));
    sdk::LumoToastView::ShowWithdrawLimit();
    Seconds(0.5f);
    Shot("toast_english");
    // The pause lets the English toast run out before the Indonesian one is shown.
    Seconds(6);
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::ID));
    sdk::LumoToastView::ShowWithdrawLimit();
    Seconds(0.5f);
    Shot("toast_indonesian");
}

}  // namespace
}  // namespace feature_test
