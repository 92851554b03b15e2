/*
 * Plays sounds through one manager that is found or created on demand. The Play overloads all end
 * in the three-argument one, which checks the switch, takes an idle source from the pool and
 * starts it. The music has no source of its own: it is whichever pooled source holds GameManager's
 * bgm clip, so pausing and resuming search the same pool.
 */
#include "game/feedback/game_audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/prefab.h"
#include "foundation/events/state_event.h"
#include "game/feedback/game_switches.h"
#include "game/records/game_manager.h"

namespace {

engine::Ref<GameAudioManager>& Cached() {
    static engine::Ref<GameAudioManager> cached;
    return cached;
}

GameAudioManager* FindInScene() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->roots())
        if (auto* m = root->GetComponentInChildren<GameAudioManager>(true);
            m && !m->gameObject()->IsPendingDestroy())
            return m;
    return nullptr;
}

std::shared_ptr<engine::AudioClip> Bgm() {
    return GameManager::I ? GameManager::I->bgm : nullptr;
}

}  // namespace

GameAudioManager& GameAudioManager::Instance() {
    auto& cached = Cached();
    // An object waiting to be destroyed still gives a non-null pointer, hence the second test;
    // without it callers could get a manager about to vanish.
    if (GameAudioManager* m = cached.get(); m && !m->gameObject()->IsPendingDestroy()) return *m;
    GameAudioManager* m = FindInScene();
    if (!m) {
        engine::GameObject* go = engine::GameObject::Create("GameAudioManager");
        go->DontDestroyOnLoad();
        m = go->AddComponent<GameAudioManager>();
    }
    cached = m;
    return *m;
}

engine::AudioSource* GameAudioManager::IdleSource() {
    // Destroyed sources are dropped first because the loop below dereferences each entry. The pool
    // grows only when every source is busy: with three playing, the next sound adds a fourth.
    std::erase_if(sources, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    for (auto& s : sources)
        if (!s->isPlaying()) return s.get();
    engine::AudioSource* s = gameObject()->AddComponent<engine::AudioSource>();
    sources.emplace_back(s);
    return s;
}

engine::AudioSource* GameAudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    return Play(clip, 1);
}

engine::AudioSource* GameAudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    return Play(clip, volume, false);
}

engine::AudioSource* GameAudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                            bool loop) {
    // Tested before Instance(), so a muted or clipless call creates neither a manager nor a
    // source.
    if (!clip || !SoundOn()) return nullptr;
    engine::AudioSource* s = Instance().IdleSource();
    // A reused source still carries its last sound's settings, so all three are set again; a
    // leftover loop would make a single tap sound repeat.
    s->clip = clip;
    s->volume = volume;
    s->loop = loop;
    s->Play();
    return s;
}

engine::AudioSource* GameAudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                            bool loop, float time) {
    engine::AudioSource* s = Play(clip, volume, loop);
    if (!s) return nullptr;
    // The timer fires later, when the source may already be destroyed; the Ref then gives null and
    // nothing happens.
    engine::Ref<engine::AudioSource> ref(s);
    foundation::StateEvent::AddEvent(time, [ref] {
        if (engine::AudioSource* src = ref.get()) {
            src->loop = false;
            src->Stop();
        }
    });
    return s;
}

engine::AudioSource* GameAudioManager::GetAS(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return nullptr;
    // Compares clip pointers, not names, and accepts stopped sources too, which is how ResumeBGM
    // finds the music that PauseBGM stopped.
    for (auto& s : Instance().sources)
        if (s && s->clip == clip) return s.get();
    return nullptr;
}

void GameAudioManager::PauseBGM() {
    if (engine::AudioSource* s = GetAS(Bgm())) s->Stop();
}

void GameAudioManager::ResumeBGM() {
    auto bgm = Bgm();
    if (!bgm) return;
    // Restarting the source that holds the music avoids a second copy. A stopped source counts as
    // idle, so another sound may have taken it meanwhile; then none is found and a new looping
    // play starts below.
    if (engine::AudioSource* s = GetAS(bgm)) {
        if (SoundOn()) s->Play();
        return;
    }
    if (SoundOn()) Play(bgm, 1, true);
}

void GameAudioManager::ApplyMusicSwitch(bool on) {
    auto bgm = Bgm();
    if (!bgm) return;
    if (engine::AudioSource* s = GetAS(bgm)) {
        if (on)
            s->Play();
        else
            s->Stop();
        return;
    }
    // Play tests SoundOn() itself, so on this path the run record's switch must already be on
    // before the call.
    if (on) Play(bgm, 1, true);
}

void RegisterGameAudioComponents() {
    engine::RegisterComponent<GameAudioManager>("GameAudioManager");
}
