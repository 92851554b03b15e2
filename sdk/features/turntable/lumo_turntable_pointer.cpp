/*
 * Reacts to each wheel shape that enters the pointer's trigger by counting it, playing the
 * particles and sound, and restarting a two-part swing.
 */
#include "sdk/features/turntable/lumo_turntable_pointer.h"

#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "sdk/ui/audio_manager.h"

namespace sdk {

namespace {
constexpr float kSwing = 20, kSwingTime = 0.2f;
}  // namespace

void LumoTurntablePointer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !wheel || !other->transform()->IsChildOf(wheel)) return;
    ++ticks;
    if (pointerParticle) pointerParticle->Play();
    engine::Transform* t = transform();
    // Pegs can follow faster than a swing lasts; ending the running one keeps two tweens from
    // turning the pointer at once.
    engine::DOKill(t);
    engine::DOLocalRotate(t, kSwing, kSwingTime).SetEase(engine::Ease::OutQuart).SetTarget(t).OnComplete([t] {
        engine::DOLocalRotate(t, 0, kSwingTime).SetEase(engine::Ease::OutQuart).SetTarget(t);
    });
    AudioManager::Play(SoundName::GameWheel, 1.0f);
}

void LumoTurntablePointer::OnDisable() {
    engine::DOKill(transform());
}

}  // namespace sdk
