// The phone's device services. Reachability, the safe area and vibration come from the app's Java
// side; the locale, clipboard, links and screen size are SDL's, as on desktop.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/device.h"
#include "engine/platform/jni/java_bridge.h"

namespace engine::platform {

/// The app's Java class whose static methods the phone's backend calls (`networkReachability`,
/// `safeInsets`, `vibrate`, each taking the activity first).
inline constexpr std::string_view kDeviceServicesClass = "com.studio.bubble.DeviceServices";

/// Device backend of the Android build. A failing Java call logs once and answers as the desktop
/// does (online, the whole screen, no pulse), so a broken phone service never blocks play.
class AndroidDevice : public DeviceBackend {
public:
    /// `activity` goes to every call as the type the Java methods declare (android.app.Activity).
    AndroidDevice(JavaBridge& bridge, JavaObject activity,
                  std::string servicesClass = std::string(kDeviceServicesClass));

    int NetworkReachability() override;
    bool OpenURL(const std::string& url) override { return sdl_->OpenURL(url); }
    std::string GetClipboard() override { return sdl_->GetClipboard(); }
    void SetClipboard(const std::string& text) override { sdl_->SetClipboard(text); }
    std::string CultureName() override { return sdl_->CultureName(); }
    Vec2 ScreenSize() override { return sdl_->ScreenSize(); }
    Rect SafeArea() override;
    void Vibrate(int milliseconds, int amplitude) override;

private:
    void WarnOnce(bool& warned, std::string_view method, const std::string& error) const;

    JavaBridge& bridge_;
    JavaObject activity_;
    std::string class_;
    std::unique_ptr<DeviceBackend> sdl_;
    bool reachabilityWarned_ = false, insetsWarned_ = false, vibrateWarned_ = false;
};

/// The part of a screen of `screen` pixels that insets "left,top,right,bottom" (pixels) leave, x
/// and y from the bottom-left; the whole screen when the text is not four whole numbers of at
/// least 0 or they leave nothing.
Rect SafeAreaInside(Vec2 screen, std::string_view insets);

}  // namespace engine::platform
