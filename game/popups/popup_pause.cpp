/*
 * Wires the pause popup's buttons and switches, and keeps the board from taking taps through
 * GameManager::canHit while the popup is enabled. The two free functions also serve the settings
 * panel; they change the record in memory only, and GameManager::Save writes it to the file later.
 */
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/feedback/game_audio_manager.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

void SetMusicSwitch(bool on) {
    if (GameManager::I) GameManager::I->gameData.isPlay = on;
    GameAudioManager::ApplyMusicSwitch(on);
}

void SetShakeSwitch(bool on) {
    if (GameManager::I) GameManager::I->gameData.isShake = on;
}

void PopupPause::Awake() {
    if (btnAgain)
        btnAgain->onClick.AddListener([this] {
            if (onAgain) onAgain();
        });
    if (btnContinue) btnContinue->onClick.AddListener([] { Hide(); });
    if (btnClose) btnClose->onClick.AddListener([] { Hide(); });
    if (btnMain)
        btnMain->onClick.AddListener([this] {
            if (onMain) onMain();
        });
    if (btnShake) btnShake->onValueChanged.AddListener([](bool on) { SetShakeSwitch(on); });
    if (btnMusic) btnMusic->onValueChanged.AddListener([](bool on) { SetMusicSwitch(on); });
}

void PopupPause::OnEnable() {
    if (!GameManager::I) return;
    // Set without notifying, so that showing the stored state does not run the listeners added in
    // Awake and apply the switch again.
    if (btnMusic) btnMusic->SetIsOnWithoutNotify(GameManager::I->gameData.isPlay);
    if (btnShake) btnShake->SetIsOnWithoutNotify(GameManager::I->gameData.isShake);
    GameManager::I->canHit = false;
}

void PopupPause::OnDisable() {
    if (GameManager::I) GameManager::I->canHit = true;
}
