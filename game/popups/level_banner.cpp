/*
 * Shows the level number and goal for kLife seconds and keeps canHit false meanwhile.
 */
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "localisation/i18n.h"

UINewLevel* UINewLevel::Show(int levelNumber, int goal) {
    UINewLevel* banner = foundation::Singleton<UINewLevel>::Show();
    if (!banner) return nullptr;
    if (banner->level) banner->level->SetText(i18n::t("22", std::to_string(levelNumber)));
    if (banner->score) banner->score->SetText(i18n::t("20") + " " + std::to_string(goal));
    return banner;
}

// Taps stop as soon as the banner exists, not one frame later when it starts.
void UINewLevel::Awake() {
    if (GameManager::I) GameManager::I->canHit = false;
}

void UINewLevel::Start() {
    engine::Destroy(gameObject(), kLife);
}

// Taps return here, so destroying the banner early gives them back as well; code that needs them
// off afterwards must clear canHit after this.
void UINewLevel::OnDestroy() {
    if (GameManager::I) GameManager::I->canHit = true;
}
