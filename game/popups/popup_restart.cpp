/*
 * Shows the score reached and, whichever button is pressed, clears the progress in memory, hides
 * the popup and hands over to the flow's onRestart.
 */
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/feedback/game_audio_manager.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

void PopupRestart::Awake() {
    if (again) again->onClick.AddListener([this] { Restart(); });
    if (close) close->onClick.AddListener([this] { Restart(); });
}

void PopupRestart::ShowGoal(int score) {
    if (goal) goal->SetText(std::to_string(score));
}

void PopupRestart::OnEnable() {
    if (GameManager::I && now) now->SetText(std::to_string(GameManager::I->gameData.scoreTemp));
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/fail2"));
}

// The reset reaches the file at the next save (the next level start).
void PopupRestart::Restart() {
    if (GameManager::I) {
        // Zero is the index of level 1. The record is cleared before onRestart runs, so the
        // callback already sees the fresh progress; the sound and vibration switches are kept.
        GameManager::I->gameData.currLevel = 0;
        GameManager::I->gameData.score = 0;
    }
    Hide();
    if (onRestart) onRestart();
}
