/*
 * Answers reachability, safe area and vibration through static Java calls, each passing the
 * activity first, and falls back to a fixed answer when a call fails. The inset text from Java is
 * parsed strictly and converted from edge distances to a rectangle with a bottom-left origin. Each
 * of the three services has its own warning flag, so a failure in one does not silence the others.
 */
#include "engine/platform/jni/android_device.h"

#include <charconv>
#include <utility>

#include "engine/core/log.h"

namespace engine::platform {

AndroidDevice::AndroidDevice(JavaBridge& bridge, JavaObject activity, std::string servicesClass)
    : bridge_(bridge),
      activity_(std::move(activity)),
      class_(std::move(servicesClass)),
      sdl_(CreateDesktopDeviceBackend()) {}

void AndroidDevice::WarnOnce(bool& warned, std::string_view method, const std::string& error) const {
    if (warned) return;
    warned = true;
    Log::Warning(class_ + "." + std::string(method) + ": " + error);
}

int AndroidDevice::NetworkReachability() {
    const JavaResult<int> reach = bridge_.CallStaticInt(class_, "networkReachability", {activity_});
    if (!reach) {
        WarnOnce(reachabilityWarned_, "networkReachability", reach.error);
        // 2 is the local network answer, so callers take the phone as online.
        return 2;
    }
    return *reach.value;
}

Rect AndroidDevice::SafeArea() {
    const Vec2 screen = ScreenSize();
    const JavaResult<std::string> insets = bridge_.CallStaticString(class_, "safeInsets", {activity_});
    if (!insets) {
        WarnOnce(insetsWarned_, "safeInsets", insets.error);
        return {0, 0, screen.x, screen.y};
    }
    return SafeAreaInside(screen, *insets.value);
}

void AndroidDevice::Vibrate(int milliseconds, int amplitude) {
    const JavaStatus status = bridge_.CallStatic(
        class_, "vibrate", {activity_, std::to_string(milliseconds), std::to_string(amplitude)});
    if (!status) WarnOnce(vibrateWarned_, "vibrate", status.error);
}

Rect SafeAreaInside(Vec2 screen, std::string_view insets) {
    const Rect whole{0, 0, screen.x, screen.y};
    int edge[4];  // left, top, right, bottom
    const char* at = insets.data();
    const char* const end = insets.data() + insets.size();
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            if (at == end || *at != ',') return whole;
            ++at;
        }
        // from_chars skips no spaces and takes no plus sign, so "0, 80,0,48" gives the whole
        // screen.
        const auto [next, error] = std::from_chars(at, end, edge[k]);
        if (error != std::errc() || edge[k] < 0) return whole;
        at = next;
    }
    if (at != end) return whole;
    const float width = screen.x - float(edge[0]) - float(edge[2]);
    const float height = screen.y - float(edge[1]) - float(edge[3]);
    if (width <= 0 || height <= 0) return whole;
    // The bottom inset becomes y because y grows upwards: a 1080 x 2400 screen with "0,80,0,48"
    // gives x 0, y 48, width 1080, height 2272.
    return {float(edge[0]), float(edge[3]), width, height};
}

}  // namespace engine::platform
