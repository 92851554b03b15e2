// The reward views' sound player: effects by name from the audio configuration of "SDKResConfig",
// on pooled sources that go back to the pool when their clip has ended (a game-time timer of the
// timer service), plus one background-music source. Separate from the game's own sound player.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "sdk/ui/sound_name.h"

namespace sdk {

/// The SDK's sound component, on the persistent object "AudioManager".
class AudioManager : public engine::Component {
public:
    const char* TypeName() const override { return "AudioManager"; }

    /// The one player (the first created); null until there is one.
    static AudioManager* Instance;
    /// Declared limit of effect sources (not enforced).
    static constexpr int MaxAudioCount = 10;
    /// Object name of the looping background source.
    static constexpr const char* LoopAudioPlayerName = "LoopSound";

    /// Makes the persistent "AudioManager" object with this component (the SDK root does it).
    static AudioManager* Create();
    /// SoundPlay on the instance; nothing without one.
    static void Play(SoundName name, float volume);

    engine::Ref<engine::AudioSource> BGMAudioSource;
    engine::Ref<engine::AudioSource> lastAudioSource;
    /// Return-to-pool timers of playing effects, by source instance id.
    std::map<int, int> audioTimeDic;
    /// Clips found so far, by name.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDic;
    /// Idle effect sources; the last returned is used first.
    std::vector<engine::Ref<engine::AudioSource>> audioSourceArr;

    /// Plays the configured clip of that name once; an unknown name plays nothing.
    void SoundPlay(const std::string& audioname, float volume);
    /// Pauses the last effect started (the name is not used).
    void SoundPause(const std::string& audioname);
    /// Pauses every audio source in the scene.
    void SoundAllPause();
    /// Stops and removes the first of the player's sources whose object has that name.
    void SoundStop(const std::string& audioname);
    /// Stops and removes every effect source and empties the caches.
    void SoundClear();
    /// Replaces the background music ("LoopSound" when isLoop, else "BGMSound"; both loop).
    void BGMPlay(const std::string& bgmname, float volume, bool isLoop);
    void BGMSetVolume(float volume);
    void BGMPause();
    void BGMUnPause();
    /// Plays the music again from the start.
    void BGMReplay();
    /// Destroys the music source.
    void BGMStop();

    /// The clip configured for name (the last matching entry wins), cached; null when none.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Forget(engine::AudioSource* source);
};

}  // namespace sdk
