/*
 * Sends device requests to one process-wide backend, which starts as the desktop one and can be
 * replaced through SetBackend. The link scheme filter and the mapping from culture names to
 * language names run in front of it, so they hold whichever backend is installed. The random
 * functions share one generator, seeded from random_device until Seed makes the sequence
 * repeatable.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include <cctype>
#include <random>

#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<DeviceBackend>& Slot() {
    static std::unique_ptr<DeviceBackend> b = CreateDesktopDeviceBackend();
    return b;
}

std::mt19937_64& Rng() {
    static std::mt19937_64 r{std::random_device{}()};
    return r;
}

}  // namespace

// Destroys the previous backend, so a reference kept from backend() must not be used after this;
// null installs a new desktop backend.
void Device::SetBackend(std::unique_ptr<DeviceBackend> b) {
    Slot() = b ? std::move(b) : CreateDesktopDeviceBackend();
}
DeviceBackend& Device::backend() {
    return *Slot();
}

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
    struct M {
        const char* code;
        const char* name;
    };
    static const M map[] = {
        {"en", "English"},    {"zh", "ChineseSimplified"},
        {"id", "Indonesian"}, {"in", "Indonesian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},
        {"fil", "Filipino"},  {"tl", "Filipino"},
        {"ms", "Malay"},      {"es", "Spanish"},
        {"th", "Thai"},       {"vi", "Vietnamese"},
        {"ja", "Japanese"},   {"ko", "Korean"},
        {"fr", "French"},     {"de", "German"},
    };
    for (auto& m : map)
        if (lang == m.code) {
            // "zh-TW" is cut to "zh", so the region must be looked up in the full name; "zh-CN"
            // falls through to ChineseSimplified.
            if (lang == "zh" &&
                (culture.find("TW") != std::string::npos || culture.find("HK") != std::string::npos ||
                 culture.find("Hant") != std::string::npos))
                return "ChineseTraditional";
            return m.name;
        }
    return "Unknown";
}

std::string Device::SystemLanguage() {
    return LanguageNameForCulture(CultureName());
}

void Random::Seed(uint64_t seed) {
    Rng().seed(seed);
}

int Random::Range(int lo, int hi) {
    // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Rng());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Rng());
}

float Random::value() {
    return std::uniform_real_distribution<float>(0, 1)(Rng());
}

}  // namespace engine
