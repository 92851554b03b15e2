// The social framework's module: the entrance button component and the invitation share settings
// of "SDKExtendsResConfig" with the current country of the language settings.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "localisation/languages_tool.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/server/share_config.h"
#include "sdk/social/framework/lumo_extends_entrance.h"
#include "sdk/ui/sdk_res_config.h"

namespace sdk {

namespace {

// The share settings the share fills in (invite code, chosen text) before each share.
SDKExtendsShareConfig shareConfig;
std::vector<ShareContent> shareContents;

void UseShareSettings() {
    const SDKExtendsResConfig* asset = SDKExtendsResConfig::Get();
    shareConfig = asset ? asset->shareConfig : SDKExtendsShareConfig{};
    shareContents = asset ? asset->ShareContents : std::vector<ShareContent>{};
    ShareSource::config = &shareConfig;
    ShareSource::contents = &shareContents;
    ShareSource::currentCountry = [] { return ToString(LanguagesTool::Ins().GetCountryCode()); };
}

}  // namespace

void InstallSocialFrameworkModule() {
    engine::RegisterComponent<social::LumoExtendsEntrance>(
        "LumoExtendsEntrance",
        [](social::LumoExtendsEntrance& e, const nlohmann::json& j, engine::PrefabContext& ctx) {
            auto it = j.find("sceneType");
            if (it == j.end()) return;
            const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
            if (!ParseExtendsSceneType(text, e.sceneType)) ctx.Warn("sceneType: unknown value " + text);
        });
    UseShareSettings();
    engine::RegisterStateReset("sdk.social.framework", [] {
        ShareSource::config = nullptr;
        ShareSource::contents = nullptr;
        ShareSource::currentCountry = nullptr;
    });
}

}  // namespace sdk
