/*
 * Loads the configuration asset on first use and keeps it in one process-wide slot. Instance,
 * Loaded and Reload all work on that slot, and Load fills it from JSON or falls back to defaults.
 */
#include "sdk/core/sdk_config.h"

#include <optional>

#include "engine/io/resources.h"
#include "engine/io/texture.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

// Member names double as JSON keys, so renaming a member changes what is read from the asset and
// sent to the native part.
SDK_JSON_RECORD(ApplovinConfig, sdkKey, rewardUnitId, interUnitId)
SDK_JSON_RECORD(LoginConfig, appleAppID, waitForATTTimeout, is_AppKey, applovinConfig, ascribeKey, isDebug,
                channel, cversion, prdid, startFrom, tag, enableInnerTrack, isOpenLog)
SDK_JSON_RECORD(SceneConfig, isAutoPopSignIn, isAutoPopOfflineBox, autoPopOfflineBoxInternalSeconds)
SDK_JSON_RECORD(CoinCodes, sysCode, name, image)
SDK_JSON_RECORD(ServerUrls, test, production)
SDK_JSON_RECORD(AndroidBridgeNames, activityClassName, applicationClassName, utilsClassName,
                receiverObjectName, activityTypeName)
SDK_JSON_RECORD(SDKConfig, SDK_VERSION, loginConfig, currencyConfig, sceneCfg, serverUrls, androidBridge)

namespace {

struct ConfigSlot {
    std::optional<SDKConfig> config;
    bool loaded = false;
};

ConfigSlot& Slot() {
    static ConfigSlot slot;
    return slot;
}

SDKConfig Load(bool& loaded) {
    SDKConfig config;
    // Cleared first, so a failed reload also withdraws an earlier success.
    loaded = false;
    auto json = engine::Resources::LoadJson(SDKConfig::kAssetName);
    std::string error;
    if (!json) {
        SdkLog::Error("请先配置: LumoSDK -> 数据配置(Android)");
    } else if (!JsonToRecord(*json, config, &error)) {
        SdkLog::Error(std::string("请先配置: LumoSDK -> 数据配置(Android) (") + error + ")");
        config = SDKConfig{};
    } else {
        loaded = true;
    }
    // Set after reading, so a version written in the asset has no effect.
    config.SDK_VERSION = SDKConfig::HvSDKVersion;
    return config;
}

}  // namespace

std::shared_ptr<engine::Sprite> CoinCodes::Icon() const {
    if (image.empty()) return nullptr;
    return engine::Resources::LoadSprite(image);
}

SDKConfig& SDKConfig::Instance() {
    ConfigSlot& slot = Slot();
    if (!slot.config) slot.config = Load(slot.loaded);
    return *slot.config;
}

bool SDKConfig::Loaded() {
    // Forces the first load; before it the flag would be false merely because nothing had been
    // tried.
    Instance();
    return Slot().loaded;
}

void SDKConfig::Reload() {
    ConfigSlot& slot = Slot();
    // With nothing loaded yet there is nothing to refresh; the next Instance call loads the asset.
    if (slot.config) *slot.config = Load(slot.loaded);  // in place: callers may hold the reference
}

std::string LoginConfigJson(const LoginConfig& config) {
    return RecordToJson(config);
}

}  // namespace sdk
