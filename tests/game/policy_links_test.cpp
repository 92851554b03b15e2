/*
 * Checks which addresses the settings panel's privacy and terms buttons open, and how stored
 * settings override the defaults. A recording device replaces the platform backend while the
 * buttons are pressed, noting each address and passing other calls to a desktop backend. The test
 * presses both buttons three times over, adding one setting between rounds, so each round builds
 * on the settings before it.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "game/popups/popups.h"
#include "play_fixture.h"

namespace {

// Records the addresses the game asks the platform to open; the rest is the desktop's.
class RecordingDevice : public engine::DeviceBackend {
public:
    explicit RecordingDevice(std::vector<std::string>* opened)
        : opened_(opened), inner_(engine::CreateDesktopDeviceBackend()) {}
    int NetworkReachability() override { return inner_->NetworkReachability(); }
    // Reports success without forwarding the call, so the test never opens a browser.
    bool OpenURL(const std::string& url) override {
        opened_->push_back(url);
        return true;
    }
    std::string GetClipboard() override { return inner_->GetClipboard(); }
    void SetClipboard(const std::string& text) override { inner_->SetClipboard(text); }
    std::string CultureName() override { return inner_->CultureName(); }
    engine::Vec2 ScreenSize() override { return inner_->ScreenSize(); }
    engine::Rect SafeArea() override { return inner_->SafeArea(); }
    void Vibrate(int milliseconds, int amplitude) override { inner_->Vibrate(milliseconds, amplitude); }

private:
    // Not owned: the vector must outlive every OpenURL call made on this device.
    std::vector<std::string>* opened_;
    std::unique_ptr<engine::DeviceBackend> inner_;
};

class PolicyLinksTest : public PlayTest {
protected:
    // The backend is set through a static call rather than held by the app, so ending the app does
    // not put the desktop one back.
    void TearDown() override {
        PlayTest::TearDown();
        engine::Device::SetBackend(engine::CreateDesktopDeviceBackend());
    }
    // Opens the settings panel and presses both policy buttons.
    std::vector<std::string> PressBoth() {
        std::vector<std::string> opened;
        engine::Device::SetBackend(std::make_unique<RecordingDevice>(&opened));
        UISet* panel = UISet::Show();
        Step(2);
        EXPECT_NE(panel, nullptr);
        if (!panel || !panel->BtnPrivacy || !panel->BtnTerms) return {};
        // The press order fixes the result's order: privacy first, terms second, as the expected
        // lists have it.
        panel->BtnPrivacy->Press();
        panel->BtnTerms->Press();
        UISet::Hide();
        Step(2);
        engine::Device::SetBackend(engine::CreateDesktopDeviceBackend());
        return opened;
    }
};

TEST_F(PolicyLinksTest, ButtonsOpenTheShippedAddressesUnlessASettingGivesOthers) {
    Boot({.startLevel = 1});
    // Out of the box: the configuration asset's two documents.
    EXPECT_EQ(PressBoth(), (std::vector<std::string>{"https://bubblepop.example/privacy",
                                                     "https://bubblepop.example/terms"}));
    // One setting for both documents.
    engine::Settings::SetString(UISet::kPolicyUrlKey, "https://studio.example/legal");
    // The terms key is still unset here, so both buttons fall back to the shared address.
    EXPECT_EQ(PressBoth(),
              (std::vector<std::string>{"https://studio.example/legal", "https://studio.example/legal"}));
    // A setting per document wins over the shared one.
    engine::Settings::SetString(UISet::kTermsUrlKey, "https://studio.example/terms");
    // The shared setting is still stored: privacy, with no setting of its own in this test, keeps
    // it while terms changes.
    EXPECT_EQ(PressBoth(),
              (std::vector<std::string>{"https://studio.example/legal", "https://studio.example/terms"}));
}

}  // namespace
