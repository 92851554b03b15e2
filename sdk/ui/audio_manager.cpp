/*
 * Plays named effects on child audio sources that are reused, and one music source beside them.
 * SoundPlay finds the clip, takes a source from the pool or makes one, and sets a timer that
 * returns the source when the clip is over. audioTimeDic and audioSourceArr therefore track the
 * busy and the idle effect sources, and Forget must take a source out of both before it is
 * destroyed. The music source is never pooled and is reached only through BGMAudioSource or as a
 * child object.
 */
#include "sdk/ui/audio_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "foundation/timer/timer_manager.h"
#include "sdk/ui/sdk_res_config.h"

namespace sdk {

AudioManager* AudioManager::Instance = nullptr;

// Awake destroys the object of a second player, so reach the player through Instance instead of
// keeping this pointer.
AudioManager* AudioManager::Create() {
    return engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
}

void AudioManager::Play(SoundName name, float volume) {
    if (Instance) Instance->SoundPlay(SoundNameText(name), volume);
}

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->DontDestroyOnLoad();
}

void AudioManager::OnDestroy() {
    // A duplicate removed by Awake also ends up here; without this test it would clear the pointer
    // to the real player.
    if (Instance != this) return;
    // The timer actions capture this, so none may fire after the component is gone.
    for (auto& [source, timer] : audioTimeDic) foundation::TimerManager::Instance().DeleteTimer(timer);
    audioTimeDic.clear();
    Instance = nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(const std::string& name) {
    // Only found clips are cached; a name that failed is looked up again on the next call.
    if (auto it = audioClipDic.find(name); it != audioClipDic.end()) return it->second;
    const SDKResConfig* config = SDKResConfig::Get();
    if (!config) return nullptr;
    std::string path;
    for (const SDKAudioConfig& entry : config->audioConfig)
        if (SoundNameText(entry.name) == name) path = entry.clip;
    if (path.empty()) return nullptr;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(path);
    if (clip) audioClipDic[name] = clip;
    return clip;
}

void AudioManager::SoundPlay(const std::string& audioname, float volume) {
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(audioname);
    if (!clip) return;
    engine::AudioSource* source = nullptr;
    // Pooled references turn null when their source is destroyed elsewhere. With a live source
    // below a dead one, the first pass drops the dead entry and the second takes the live one.
    while (!source && !audioSourceArr.empty()) {
        source = audioSourceArr.back().get();
        audioSourceArr.pop_back();
    }
    // New sources become children of the player, which is where SoundStop and SoundClear look for
    // them.
    if (!source)
        source = engine::GameObject::Create(audioname, transform())->AddComponent<engine::AudioSource>();
    const int sourceId = source->GetInstanceID();
    // The timer holds a checked reference, so a source destroyed in the meantime is not put back
    // into the pool.
    engine::Ref<engine::AudioSource> handle(source);
    const int timer = foundation::TimerManager::Instance().CallActionDelta(
        [this, sourceId, handle] {
            audioTimeDic.erase(sourceId);
            if (handle) audioSourceArr.push_back(handle);
        },
        1, 1, clip->length());
    audioTimeDic[sourceId] = timer;
    // A reused source still bears the name of its previous effect, and SoundStop searches by
    // object name.
    source->gameObject()->SetName(audioname);
    // At pitch 1 the playing time equals clip->length(), the delay given to the timer above.
    source->pitch = 1;
    source->volume = volume;
    source->clip = clip;
    source->Play();
    lastAudioSource = source;
}

void AudioManager::SoundPause(const std::string&) {
    if (lastAudioSource) lastAudioSource->Pause();
}

void AudioManager::SoundAllPause() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (engine::GameObject* root : scene->roots())
        for (engine::AudioSource* s : root->GetComponentsInChildren<engine::AudioSource>(true)) s->Pause();
}

// Cancels the return timer and drops the source from the pool, along with any dead references
// found there. Call it before Destroy, while the instance id can still be read.
void AudioManager::Forget(engine::AudioSource* source) {
    const int id = source->GetInstanceID();
    if (auto it = audioTimeDic.find(id); it != audioTimeDic.end()) {
        foundation::TimerManager::Instance().DeleteTimer(it->second);
        audioTimeDic.erase(it);
    }
    std::erase_if(audioSourceArr,
                  [source](const engine::Ref<engine::AudioSource>& s) { return !s || s.get() == source; });
}

void AudioManager::SoundStop(const std::string& audioname) {
    for (engine::Transform* child : transform()->children()) {
        auto* source = child->gameObject()->GetComponent<engine::AudioSource>();
        if (!source || child->gameObject()->name() != audioname) continue;
        Forget(source);
        source->Stop();
        engine::Destroy(child->gameObject());
        // Leaving at once also avoids walking on through a child list that the destruction may
        // have changed.
        return;
    }
}

void AudioManager::SoundClear() {
    // A copy, because destroying children may change the list being walked.
    const std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) {
        auto* source = child->gameObject()->GetComponent<engine::AudioSource>();
        if (!source) continue;
        Forget(source);
        // Music started with isLoop bears this name and plays on; "BGMSound" music is destroyed
        // together with the effects.
        if (child->gameObject()->name() != LoopAudioPlayerName) {
            source->Stop();
            engine::Destroy(child->gameObject());
        }
    }
    // After this, the next play of a name reads the configuration and loads its clip again.
    audioClipDic.clear();
    audioSourceArr.clear();
}

void AudioManager::BGMPlay(const std::string& bgmname, float volume, bool isLoop) {
    // The old music stops first, so an empty or unknown name leaves silence rather than the
    // previous track.
    BGMStop();
    if (bgmname.empty()) return;
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(bgmname);
    if (!clip) return;
    auto* source = engine::GameObject::Create(isLoop ? LoopAudioPlayerName : "BGMSound", transform())
                       ->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->pitch = 1;
    source->loop = true;
    source->Play();
    BGMAudioSource = source;
}

void AudioManager::BGMSetVolume(float volume) {
    if (!BGMAudioSource) return;
    BGMAudioSource->volume = volume;
    BGMAudioSource->Refresh();
}

void AudioManager::BGMPause() {
    if (BGMAudioSource) BGMAudioSource->Pause();
}

void AudioManager::BGMUnPause() {
    if (BGMAudioSource) BGMAudioSource->UnPause();
}

void AudioManager::BGMReplay() {
    if (!BGMAudioSource) return;
    BGMAudioSource->Stop();
    BGMAudioSource->Play();
}

void AudioManager::BGMStop() {
    if (engine::AudioSource* source = BGMAudioSource.get()) {
        source->Stop();
        engine::Destroy(source->gameObject());
    }
    // Cleared at once, so the other BGM calls do nothing until BGMPlay sets a new source.
    BGMAudioSource.reset();
}

}  // namespace sdk
