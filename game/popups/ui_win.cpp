#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/feedback/game_audio_manager.h"
#include "game/popups/popups.h"

void UIWin::Awake() {
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
}

void UIWin::ShowResult(int remaining, int bonus) {
    if (remainingGems) remainingGems->SetText(std::to_string(remaining));
    if (rewardScore) rewardScore->SetText(std::to_string(bonus));
}

void UIWin::OnEnable() {
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/win"));
}

void UIWin::Next() {
    if (onNext) onNext();
}
