// The SDK's configuration asset "SDKConfig_Android": login parameters, currencies, popup settings,
// server base URLs and the native bridge's class names.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace sdk {

/// Mediation keys handed to the native part.
struct ApplovinConfig {
    std::string sdkKey;
    std::string rewardUnitId;
    std::string interUnitId;
};

/// Login parameters, sent whole as JSON to the native part at login.
struct LoginConfig {
    std::string appleAppID;
    std::string waitForATTTimeout = "0";
    std::string is_AppKey;
    ApplovinConfig applovinConfig;
    std::string ascribeKey;
    bool isDebug = true;  // true: the test server
    std::string channel;
    std::string cversion = "1";
    std::string prdid;
    std::string startFrom;
    std::string tag;
    bool enableInnerTrack = true;
    bool isOpenLog = false;
};

/// Automatic popups after login.
struct SceneConfig {
    bool isAutoPopSignIn = false;
    bool isAutoPopOfflineBox = false;
    double autoPopOfflineBoxInternalSeconds = 0;
};

/// One currency the game shows; currencyConfig[0] is the silver coin, [1] the gold coin (cash).
struct CoinCodes {
    std::string sysCode;
    std::string name;
    std::string image;  // resource path of the icon sprite
    /// The icon, loaded on first use; null when the path is empty or missing.
    std::shared_ptr<engine::Sprite> Icon() const;
};

/// Base URLs of the reward server, without the service prefix.
struct ServerUrls {
    std::string test;
    std::string production;
};

/// Java names the Android bridge uses.
struct AndroidBridgeNames {
    std::string activityClassName;
    std::string applicationClassName;
    std::string utilsClassName;
    std::string receiverObjectName = "SDKGaming";  // the scene object the native side addresses
    // The type the helper's methods declare for the activity; "" passes it as the field's own type.
    std::string activityTypeName = "android/app/Activity";
};

/// The configuration asset; one instance, loaded on first use.
struct SDKConfig {
    static constexpr const char* HvSDKVersion = "1.3.1";
    static constexpr const char* kAssetName = "SDKConfig_Android";

    std::string SDK_VERSION;
    LoginConfig loginConfig;
    std::vector<CoinCodes> currencyConfig;
    SceneConfig sceneCfg;
    ServerUrls serverUrls;
    AndroidBridgeNames androidBridge;

    /// The asset; when it is missing or broken the error is logged and defaults serve.
    static SDKConfig& Instance();
    /// Whether Instance came from the asset.
    static bool Loaded();
    /// Loads the asset again (tests, tools).
    static void Reload();
};

void to_json(nlohmann::json& j, const ApplovinConfig& v);
void from_json(const nlohmann::json& j, ApplovinConfig& v);
void to_json(nlohmann::json& j, const LoginConfig& v);
void from_json(const nlohmann::json& j, LoginConfig& v);
void to_json(nlohmann::json& j, const SceneConfig& v);
void from_json(const nlohmann::json& j, SceneConfig& v);
void to_json(nlohmann::json& j, const CoinCodes& v);
void from_json(const nlohmann::json& j, CoinCodes& v);
void to_json(nlohmann::json& j, const ServerUrls& v);
void from_json(const nlohmann::json& j, ServerUrls& v);
void to_json(nlohmann::json& j, const AndroidBridgeNames& v);
void from_json(const nlohmann::json& j, AndroidBridgeNames& v);
void to_json(nlohmann::json& j, const SDKConfig& v);
void from_json(const nlohmann::json& j, SDKConfig& v);

/// The JSON text of the login configuration, as the native part receives it.
std::string LoginConfigJson(const LoginConfig& config);

}  // namespace sdk
