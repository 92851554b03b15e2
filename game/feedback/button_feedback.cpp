/*
 * Turns an object's pointer events into button feedback: at Start each component fetches the
 * object's shared relay and fills its callback slots, which later play a sound or start a scale
 * tween. The sound takes the click slot and the scale takes down and up, so both components can
 * sit on one object.
 */
#include "game/feedback/button_feedback.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/feedback/game_audio_manager.h"
#include "game/feedback/pointer_event_relay.h"

void ButtonAudio::Start() {
    PointerEventRelay::Get(gameObject())->onClick = [](engine::GameObject*) {
        GameAudioManager::Play(engine::AudioClip::Load("Sounds/tap"));
    };
}

void ButtonEventScale::Start() {
    PointerEventRelay* relay = PointerEventRelay::Get(gameObject());
    engine::Ref<ButtonEventScale> self(this);
    // The relay can still hold this callback after the component is gone, so the lambda tests a
    // Ref rather than using a bare this.
    relay->onDown = [self](engine::GameObject* go) {
        if (self) engine::DOScale(go->transform(), self->pressScale, self->duration);
    };
    relay->onUp = [self](engine::GameObject* go) {
        if (self) engine::DOScale(go->transform(), self->normalScale, self->duration);
    };
}

void ButtonEventScale::OnDestroy() {
    // Ends a tween still running from the last press or release, so it does not outlast the
    // component.
    engine::DOKill(transform());
}

void RegisterButtonFeedbackComponents() {
    engine::RegisterComponent<ButtonAudio>("ButtonAudio");
    engine::RegisterComponent<ButtonEventScale>(
        "ButtonEventScale", [](ButtonEventScale& b, const nlohmann::json& j, engine::PrefabContext&) {
            using namespace engine::json_read;
            b.pressScale = Vec(j, "pressScale", b.pressScale);
            b.normalScale = Vec(j, "normalScale", b.normalScale);
            b.duration = Float(j, "duration", b.duration);
        });
}
