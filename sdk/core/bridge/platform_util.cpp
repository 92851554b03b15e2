#include "sdk/core/bridge/platform_util.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/json_text.h"

namespace sdk {

namespace {

std::unique_ptr<PlatformUtil>& Slot() {
    static std::unique_ptr<PlatformUtil> bridge;
    return bridge;
}

}  // namespace

PlatformUtil& PlatformUtil::GetInstance() {
    auto& bridge = Slot();
    // A phone build installs PlatformUtilAndroid at start (it needs the host's JVM); anything else
    // runs without a native part.
    if (!bridge) bridge = std::make_unique<PlatformUtilDesktop>();
    return *bridge;
}

std::unique_ptr<PlatformUtil> PlatformUtil::SetInstance(std::unique_ptr<PlatformUtil> bridge) {
    std::swap(Slot(), bridge);
    return bridge;
}

const std::string& EventNullValue() {
    // A NUL byte cannot come from a text field, so this never collides with a real value.
    static const std::string null(1, '\0');
    return null;
}

std::string EventValuesJson(const EventValues& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (value == EventNullValue()) {
            j[key] = nullptr;
        } else {
            j[key] = value;
        }
    }
    return DumpJson(j);
}

}  // namespace sdk
