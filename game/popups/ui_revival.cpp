#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/feedback/game_audio_manager.h"
#include "game/popups/popups.h"
#include "game/sdk_facade/sin_os_manager.h"

void UIRevival::Awake() {
    if (btnContinue) btnContinue->onClick.AddListener([this] { Continue(); });
    if (btnSkip) btnSkip->onClick.AddListener([this] { Skip(); });
}

void UIRevival::OnEnable() {
    time = kCountdown;
    ShowTime();
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/revival"));
}

void UIRevival::ShowTime() {
    // Rounded to the nearest whole second, halves to even.
    if (text) text->SetText(std::to_string(int(std::nearbyint(time))));
    if (image) image->fillAmount = time / kCountdown;
}

void UIRevival::Update() {
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        Hide();
        if (onGiveUp) onGiveUp();
        return;
    }
    ShowTime();
}

void UIRevival::Continue() {
    SinOSManager::Instance().AdPlay(
        "continue", AdType::reward,
        [next = onContinue] {
            if (next) next();
        },
        [] {});
}

void UIRevival::Skip() {
    Hide();
    if (onGiveUp) onGiveUp();
}
