#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

namespace {
void OpenPolicy() {
    std::string url = engine::Settings::GetString(UISet::kPolicyUrlKey);
    if (url.empty()) {
        engine::Log::Warning("UISet: no policy address is configured (setting \"policy_url\")");
        return;
    }
    engine::Device::OpenURL(url);
}
}  // namespace

void UISet::Start() {
    if (GameManager::I) {
        if (music) music->SetIsOnWithoutNotify(GameManager::I->gameData.isPlay);
        if (shake) shake->SetIsOnWithoutNotify(GameManager::I->gameData.isShake);
    }
    if (music) music->onValueChanged.AddListener([](bool on) { SetMusicSwitch(on); });
    if (shake) shake->onValueChanged.AddListener([](bool on) { SetShakeSwitch(on); });
    if (close) close->onClick.AddListener([] { Hide(); });
    if (BtnPrivacy) BtnPrivacy->onClick.AddListener(OpenPolicy);
    if (BtnTerms) BtnTerms->onClick.AddListener(OpenPolicy);
}
