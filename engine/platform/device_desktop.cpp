// The desktop device backend: SDL locale, clipboard and browser links, tester switches from the
// environment. The phone's backend (engine/platform/jni/android_device.h) keeps its SDL services.
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace engine {
namespace {

class DesktopDevice : public DeviceBackend {
public:
    int NetworkReachability() override {
        // The desktop is assumed online; BR_OFFLINE=1 lets testers try the offline paths.
        const char* off = SDL_getenv("BR_OFFLINE");
        return off && *off == '1' ? 0 : 2;
    }

    bool OpenURL(const std::string& url) override {
        // SDL hands the link to the system's browser (xdg-open on Linux, an intent on Android); no shell.
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning(std::string("OpenURL: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    std::string GetClipboard() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            char* t = SDL_GetClipboardText();
            std::string s = t ? t : "";
            SDL_free(t);
            return s;
        }
        return clipboard_;
    }

    void SetClipboard(const std::string& text) override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
        clipboard_ = text;
    }

    std::string CultureName() override {
        if (const char* forced = SDL_getenv("BR_CULTURE"); forced && *forced) return forced;
        SDL_Locale* locales = SDL_GetPreferredLocales();
        std::string name = "en-US";
        if (locales && locales[0].language) {
            name = locales[0].language;
            if (locales[0].country) name += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        return name;
    }

    Vec2 ScreenSize() override {
        if (Application* app = Application::Get()) return app->screenSize();
        return {540, 960};
    }

    Rect SafeArea() override {
        Vec2 s = ScreenSize();
        return {0, 0, s.x, s.y};
    }

    void Vibrate(int ms, int amplitude) override {
        Log::Info("vibrate " + std::to_string(ms) + " ms, amplitude " + std::to_string(amplitude));
    }

private:
    std::string clipboard_;
};

}  // namespace

std::unique_ptr<DeviceBackend> CreateDesktopDeviceBackend() {
    return std::make_unique<DesktopDevice>();
}

}  // namespace engine
