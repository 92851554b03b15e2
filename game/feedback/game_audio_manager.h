// The game's own sound player: a pool of sound sources on one kept object, silent while the
// sound switch is off, and the background music's pause and resume.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Component on the kept object "GameAudioManager".
class GameAudioManager : public engine::Component {
public:
    const char* TypeName() const override { return "GameAudioManager"; }

    /// The sources it owns, in creation order.
    std::vector<engine::Ref<engine::AudioSource>> sources;

    /// The first such component in the scene, else a new kept object "GameAudioManager".
    static GameAudioManager& Instance();

    /// Plays clip once at volume 1.
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays clip once on the first idle source (a new one when all play); null when clip is
    /// missing or the sound switch is off.
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    /// As above, looping when loop is set.
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
    /// As above, and `time` seconds later the source stops (item sounds that last per bubble).
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop,
                                     float time);
    /// The first owned source holding clip, or null.
    static engine::AudioSource* GetAS(const std::shared_ptr<engine::AudioClip>& clip);
    /// Stops the source holding the background music, if any.
    static void PauseBGM();
    /// Starts the music again when the sound switch is on (a new looping source if none holds it).
    static void ResumeBGM();
    /// The music switch changed: start or stop the music to match.
    static void ApplyMusicSwitch(bool on);

private:
    engine::AudioSource* IdleSource();
};

/// Registers the sound components with the prefab loader.
void RegisterGameAudioComponents();
