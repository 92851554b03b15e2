#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/events/state_event.h"
#include "game/feedback/game_audio_manager.h"
#include "game/play/game_flow.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"

void UIWin::Awake() {
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
}

void UIWin::OnEnable() {
    if (UIGame* game = UIGame::Instance()) {
        if (remainingGems) remainingGems->SetText(std::to_string(game->remaining));
        if (rewardScore) rewardScore->SetText(std::to_string(game->remainingScore));
    }
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/win"));
}

void UIWin::Next() {
    GameFlow::DestroyPlayScreen();
    Hide();
    if (GameFlow::showMask) GameFlow::showMask();
    foundation::StateEvent::AddEvent(kNextDelay, [] { GameFlow::ShowPlayScreen(); });
}
