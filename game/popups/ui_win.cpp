#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/events/state_event.h"
#include "game/audio/game_audio_manager.h"
#include "game/play/game_flow.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/popups/win_stars.h"

void UIWin::Awake() {
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
}

void UIWin::OnEnable() {
    if (UIGame* game = UIGame::Instance()) {
        if (remainingGems) remainingGems->SetText(std::to_string(game->remaining));
        if (rewardScore) rewardScore->SetText(std::to_string(game->remainingScore));
        engine::ui::Image* stars[3] = {};
        for (int i = 0; i < 3; ++i)
            if (engine::Transform* t = transform()->Find("Window/Stars/Star" + std::to_string(i + 1)))
                stars[i] = t->gameObject()->GetComponent<engine::ui::Image>();
        ShowWinStars(stars, WinStars(game->remaining));
    }
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/win"));
}

void UIWin::Next() {
    GameFlow::DestroyPlayScreen();
    Hide();
    if (GameFlow::showMask) GameFlow::showMask();
    foundation::StateEvent::AddEvent(kNextDelay, [] { GameFlow::ShowPlayScreen(); });
}
