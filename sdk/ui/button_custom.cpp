/*
 * Adds press scaling and a rate-limited close sound to the engine button. Each handler lets the
 * base class act first, so neither addition holds back a click.
 */
#include "sdk/ui/button_custom.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "sdk/ui/audio_manager.h"

namespace sdk {

void ButtonCustom::OnPointerDown(engine::ui::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (isOpenClickScale) engine::DOScale(transform(), pressScale, scaleDuration);
}

void ButtonCustom::OnPointerUp(engine::ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    if (isOpenClickScale) engine::DOScale(transform(), engine::Vec2{1, 1}, scaleDuration);
}

void ButtonCustom::OnPointerClick(engine::ui::PointerEventData& e) {
    engine::Ref<ButtonCustom> self(this);
    Button::OnPointerClick(e);  // every click fires onClick; only the sound is held back
    if (!self) return;          // a listener destroyed the button
    // With the default of 1 second, clicks at 5.0, 5.4 and 6.1 count at 5.0 and 6.1. The one at
    // 5.4 returns without moving perClickTime, so rapid clicking does not extend the wait.
    if (IsInteractable()) {
        const double now = engine::Time::realtimeSinceStartup();
        if (now - perClickTime < _clickDuring) return;
        perClickTime = now;
    }
    std::string name = gameObject()->name();
    // Lower-casing lets "BtnClose" match "close". The unsigned char matters, since tolower is
    // undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (name.find("close") != std::string::npos) AudioManager::Play(SoundName::GameCancel, 1.0f);
}

void ButtonCustom::OnDisable() {
    Button::OnDisable();
    // Stops a press or release tween that would otherwise go on scaling a disabled button.
    engine::DOKill(transform());
}

}  // namespace sdk
