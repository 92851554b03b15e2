/*
 * Connects the settings panel's switches to the run record and its two policy buttons to the
 * addresses they open. PolicyAddress looks the address up on each press, so a setting stored while
 * the panel is open still counts.
 */
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

namespace {
void OpenPolicy(bool terms) {
    std::string url = UISet::PolicyAddress(terms);
    // With no address there is nothing to open, so the press only logs which setting or asset
    // could supply one.
    if (url.empty()) {
        engine::Log::Warning(std::string("UISet: no policy address is configured (setting \"") +
                             (terms ? UISet::kTermsUrlKey : UISet::kPrivacyUrlKey) + "\" or asset " +
                             UISet::kConfigAsset + ")");
        return;
    }
    engine::Device::OpenURL(url);
}
}  // namespace

std::string UISet::PolicyAddress(bool terms) {
    // The first non-empty source wins: the document's own setting, then the shared one, then the
    // configuration asset. An empty setting counts as absent.
    if (std::string own = engine::Settings::GetString(terms ? kTermsUrlKey : kPrivacyUrlKey); !own.empty())
        return own;
    if (std::string both = engine::Settings::GetString(kPolicyUrlKey); !both.empty()) return both;
    auto config = engine::Resources::LoadJson(kConfigAsset);
    if (!config || !config->is_object()) return {};
    auto it = config->find(terms ? "termsOfServiceUrl" : "privacyPolicyUrl");
    // A member that is missing or not a string gives an empty address instead of an exception.
    return it != config->end() && it->is_string() ? it->get<std::string>() : std::string();
}

void UISet::Start() {
    if (GameManager::I) {
        if (music) music->SetIsOnWithoutNotify(GameManager::I->gameData.isPlay);
        if (shake) shake->SetIsOnWithoutNotify(GameManager::I->gameData.isShake);
    }
    if (music) music->onValueChanged.AddListener([](bool on) { SetMusicSwitch(on); });
    if (shake) shake->onValueChanged.AddListener([](bool on) { SetShakeSwitch(on); });
    if (close) close->onClick.AddListener([] { Hide(); });
    if (BtnPrivacy) BtnPrivacy->onClick.AddListener([] { OpenPolicy(false); });
    if (BtnTerms) BtnTerms->onClick.AddListener([] { OpenPolicy(true); });
}
