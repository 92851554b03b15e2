#include "engine/platform/device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/application.h"

extern char** environ;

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
        // No shell: the URL is one argument to xdg-open and cannot become a command.
        pid_t pid = 0;
        const char* argv[] = {"xdg-open", url.c_str(), nullptr};
        int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
        if (rc != 0) {
            Log::Warning("OpenURL: xdg-open is not available");
            return false;
        }
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap the launcher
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

std::unique_ptr<DeviceBackend>& Slot() {
    static std::unique_ptr<DeviceBackend> b = CreateDesktopDeviceBackend();
    return b;
}

std::mt19937_64& Rng() {
    static std::mt19937_64 r{std::random_device{}()};
    return r;
}

}  // namespace

std::unique_ptr<DeviceBackend> CreateDesktopDeviceBackend() { return std::make_unique<DesktopDevice>(); }

void Device::SetBackend(std::unique_ptr<DeviceBackend> b) { Slot() = b ? std::move(b) : CreateDesktopDeviceBackend(); }
DeviceBackend& Device::backend() { return *Slot(); }

bool Device::OpenURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (!(lower.starts_with("http://") || lower.starts_with("https://"))) {
        Log::Warning("OpenURL: only http and https links are opened");
        return false;
    }
    return backend().OpenURL(url);
}

std::string Device::LanguageNameForCulture(const std::string& culture) {
    std::string lang = culture.substr(0, culture.find_first_of("-_"));
    for (auto& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
    struct M { const char* code; const char* name; };
    static const M map[] = {
        {"en", "English"},   {"zh", "ChineseSimplified"}, {"id", "Indonesian"}, {"in", "Indonesian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},          {"fil", "Filipino"},  {"tl", "Filipino"},
        {"ms", "Malay"},     {"es", "Spanish"},           {"th", "Thai"},       {"vi", "Vietnamese"},
        {"ja", "Japanese"},  {"ko", "Korean"},            {"fr", "French"},     {"de", "German"},
    };
    for (auto& m : map)
        if (lang == m.code) {
            if (lang == "zh" && (culture.find("TW") != std::string::npos || culture.find("HK") != std::string::npos ||
                                 culture.find("Hant") != std::string::npos))
                return "ChineseTraditional";
            return m.name;
        }
    return "Unknown";
}

std::string Device::SystemLanguage() { return LanguageNameForCulture(CultureName()); }

void Random::Seed(uint64_t seed) { Rng().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Rng());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Rng());
}

float Random::value() { return std::uniform_real_distribution<float>(0, 1)(Rng()); }

}  // namespace engine
