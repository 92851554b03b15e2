/*
 * Fills the win panel with the result and its stars, and passes the next button's press on to the
 * onNext callback.
 */
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/feedback/game_audio_manager.h"
#include "game/popups/popups.h"
#include "game/popups/win_stars.h"

void UIWin::Awake() {
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
}

void UIWin::ShowResult(int remaining, int bonus) {
    if (remainingGems) remainingGems->SetText(std::to_string(remaining));
    if (rewardScore) rewardScore->SetText(std::to_string(bonus));
    engine::ui::Image* stars[3] = {};
    // The objects are numbered from 1, so i = 0 looks for Star1. A star that is not found stays
    // null, and ShowWinStars skips it.
    for (int i = 0; i < 3; ++i)
        if (engine::Transform* t = transform()->Find("Window/Stars/Star" + std::to_string(i + 1)))
            stars[i] = t->gameObject()->GetComponent<engine::ui::Image>();
    // For 5 bubbles left WinStars gives 2, so the first two stars are bright and the third is dim.
    ShowWinStars(stars, WinStars(remaining));
}

void UIWin::OnEnable() {
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/win"));
}

void UIWin::Next() {
    if (onNext) onNext();
}
