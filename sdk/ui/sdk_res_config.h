// The view configuration assets: which template, sorting layer and sorting order each view gets,
// and which clip each SDK sound plays. JSON resources, loaded once by name:
//
//   {"uiConfig": [{"type": "Settlement", "view": "Prefabs/SDK/LumoSettlementView",
//                  "sortingLayer": "Default", "sortingOrder": 510}],
//    "audioConfig": [{"name": "GameAward", "format": "ogg", "clip": "Sounds/SDK/GameAward"}]}
//
// "type" and "name" take the enumerator's name or its number.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/feature_table.h"
#include "sdk/core/server/share_config.h"
#include "sdk/ui/sound_name.h"

namespace sdk {

/// One view entry; the same shape serves the three families.
template <class Key>
struct ViewConfigEntry {
    Key type{};
    std::string view;  // prefab path of the view template
    std::string sortingLayer = "Default";
    int32_t sortingOrder = 0;
};

using SDKUIConfig = ViewConfigEntry<SceneType>;
using SDKCommonUIConfig = ViewConfigEntry<SceneCommonType>;
using SDKExtendsUIConfig = ViewConfigEntry<ExtendsSceneType>;

/// One sound entry.
struct SDKAudioConfig {
    SoundName name = SoundName::GameAward;
    SoundType format = SoundType::ogg;
    std::string clip;  // resource path of the clip
};

/// "SDKResConfig": the reward views and the SDK sounds.
struct SDKResConfig {
    static constexpr const char* kAssetName = "SDKResConfig";
    std::vector<SDKUIConfig> uiConfig;
    std::vector<SDKAudioConfig> audioConfig;

    /// The asset, loaded on first use; null (with the error logged once) when it is missing.
    static const SDKResConfig* Get();
    /// The first entry for type, or null.
    const SDKUIConfig* GetConfig(SceneType type) const;
    /// Replaces the cached asset (tests, tools); nullopt makes the next Get load the file again.
    static void Use(std::optional<SDKResConfig> config);
    /// Reads the asset's JSON text; entries that name nothing are skipped with a warning.
    static std::optional<SDKResConfig> FromJson(const std::string& text, const std::string& source);
};

/// "SDKCommonResConfig": the cash-out views.
struct SDKCommonResConfig {
    static constexpr const char* kAssetName = "SDKCommonResConfig";
    std::vector<SDKCommonUIConfig> uiConfig;

    /// The asset, loaded on first use; null when it is missing (nothing logged).
    static const SDKCommonResConfig* Get();
    const SDKCommonUIConfig* GetConfig(SceneCommonType type) const;
    static void Use(std::optional<SDKCommonResConfig> config);
    static std::optional<SDKCommonResConfig> FromJson(const std::string& text, const std::string& source);
};

/// "SDKExtendsResConfig": the social views and the invitation share settings
/// ({"shareConfig": {"OneLinkId_Android": ..., "ShareContentDefault": ...},
///   "ShareContents": [{"CountryCode": "TH", "content": ...}]}).
struct SDKExtendsResConfig {
    static constexpr const char* kAssetName = "SDKExtendsResConfig";
    std::vector<SDKExtendsUIConfig> uiConfig;
    /// Invitation share settings (the share fills ShareContent and inviteCode before each share).
    SDKExtendsShareConfig shareConfig;
    /// Share text per country.
    std::vector<ShareContent> ShareContents;
    /// The invitation link the desktop share copies: "{OneLinkId_Android}", "{OneLinkId}" and
    /// "{inviteCode}" are replaced (the code URL-encoded).
    std::string inviteLink;

    static const SDKExtendsResConfig* Get();
    const SDKExtendsUIConfig* GetConfig(ExtendsSceneType type) const;
    static void Use(std::optional<SDKExtendsResConfig> config);
    static std::optional<SDKExtendsResConfig> FromJson(const std::string& text, const std::string& source);
};

}  // namespace sdk
