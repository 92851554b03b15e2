// Device services: network reachability, URLs, clipboard, language and culture, screen and safe
// area, vibration, random numbers. Each goes through a replaceable backend (tests swap it).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// What the platform answers; the desktop backend is the default.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    /// 0 none, 1 carrier data, 2 local network (Wi-Fi or wired).
    virtual int NetworkReachability() = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual std::string GetClipboard() = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    /// Culture name such as "en-US", "zh-CN", "th-TH".
    virtual std::string CultureName() = 0;
    virtual Vec2 ScreenSize() = 0;
    /// Safe area in pixels (x, y from the bottom-left).
    virtual Rect SafeArea() = 0;
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

/// Static front of the device services.
class Device {
public:
    static void SetBackend(std::unique_ptr<DeviceBackend> backend);
    static DeviceBackend& backend();

    static int NetworkReachability() { return backend().NetworkReachability(); }
    static bool IsNetworkReachable() { return NetworkReachability() != 0; }
    /// Opens http(s) URLs in the system browser; other schemes are refused.
    static bool OpenURL(const std::string& url);
    static std::string GetClipboard() { return backend().GetClipboard(); }
    static void SetClipboard(const std::string& text) { backend().SetClipboard(text); }
    static std::string CultureName() { return backend().CultureName(); }
    /// The system language as an English name ("English", "ChineseSimplified", "Thai", ...).
    static std::string SystemLanguage();
    static Vec2 ScreenSize() { return backend().ScreenSize(); }
    static Rect SafeArea() { return backend().SafeArea(); }
    static void Vibrate(int milliseconds = 20, int amplitude = 60) {
        backend().Vibrate(milliseconds, amplitude);
    }
    /// Maps a culture name to the English language name SystemLanguage gives.
    static std::string LanguageNameForCulture(const std::string& culture);
};

/// The desktop backend: SDL locale, clipboard and browser links, logged vibration.
std::unique_ptr<DeviceBackend> CreateDesktopDeviceBackend();

/// Seeded random numbers for game logic (Range like the engines do: int max exclusive).
class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1
};

}  // namespace engine
