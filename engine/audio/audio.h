// Sound: clips loaded by path and sources that play them, over SDL_mixer; a recording backend
// stands in when there is no audio device (tests, headless runs), so plays can be asserted.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// Decoded sound data. Shared; loaded once per path.
class AudioClip {
public:
    /// Loads "Sounds/tap" from resources (.wav, then .ogg); null when missing (logged).
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    /// Decodes WAV/OGG bytes.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);
    ~AudioClip();
    const std::string& name() const { return name_; }
    /// Duration in seconds.
    float length() const { return length_; }

private:
    friend class AudioSource;
    friend struct AudioBackend;
    std::string name_;
    float length_ = 0;
    void* chunk_ = nullptr;                       // Mix_Chunk, absent in the recording backend
    std::string pcm_;                             // converted samples (device format) for pitch changes
    std::vector<std::pair<int, void*>> pitched_;  // cached resampled chunks by pitch * 100
};

/// One entry of the recording backend's log.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop } kind;
    std::string clip;
    float volume;
    float pitch;
    bool loop;
};

/// Audio device control and the play log.
class Audio {
public:
    /// Opens the device; false (logged) means silent running with the play log only.
    static bool Init(bool wantDevice = true);
    static void Shutdown();
    static bool hasDevice();
    /// Every play and stop since the last ClearLog (always recorded).
    static const std::vector<AudioEvent>& log();
    static void ClearLog();
    /// Master volume 0..1 (music and effects).
    static void SetMasterVolume(float v);
};

/// Plays a clip on the object, looping or once, with volume and pitch.
class AudioSource : public Component {
public:
    const char* TypeName() const override { return "AudioSource"; }
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays a clip over whatever this source plays; not stopped by Stop.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    bool isPlaying() const;
    /// Applies volume/mute changes to the playing sound.
    void Refresh();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int channel_ = -1;
    double startedAt_ = 0;  // for the recording backend's isPlaying
    bool sounding_ = false;
    bool paused_ = false;
};

/// Registers AudioSource with the prefab loader.
void RegisterAudioComponents();

}  // namespace engine
