/*
 * Counts down from kCountdown and ends in onGiveUp when time runs out or the player skips, or in
 * onContinue after the advertisement. Enabling the panel starts the count afresh, and a pending
 * advertisement freezes it.
 */
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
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
    adPending_ = false;
    ShowTime();
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/revival"));
}

void UIRevival::ShowTime() {
    // Rounded to the nearest whole second, halves to even.
    if (text) text->SetText(std::to_string(int(std::nearbyint(time))));
    // With 2.5 seconds left the ring is half full (2.5 / 5) and the label reads 2.
    if (image) image->fillAmount = time / kCountdown;
}

void UIRevival::Update() {
    // The countdown runs only while the panel is what the player sees.
    if (adPending_ || SinOSManager::Instance().SdkCoversGame()) return;
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        Hide();
        if (onGiveUp) onGiveUp();
        return;
    }
    ShowTime();
}

void UIRevival::Continue() {
    if (adPending_) return;
    // Set before AdPlay, so an answer given during the call itself can still clear it.
    adPending_ = true;
    engine::Ref<UIRevival> self(this);
    // The callbacks test self before touching the panel, and next is a copy of onContinue, so the
    // continuation does not depend on the panel still being there.
    SinOSManager::Instance().AdPlay(
        "continue", AdType::reward,
        [self, next = onContinue] {
            if (self) self->adPending_ = false;
            if (next) next();
        },
        [self] {
            if (self) self->adPending_ = false;
        });
}

void UIRevival::Skip() {
    Hide();
    if (onGiveUp) onGiveUp();
}
