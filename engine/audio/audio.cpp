/*
 * Plays sounds through SDL_mixer and keeps a log of plays and stops whether or not a device is
 * open. Audio::Init fills one shared backend state, which clips read when they decode and sources
 * read when they play. A source remembers its mixer channel, and the backend's owner table tells
 * whether that channel is still the source's. Where there is no channel to ask, playing state is
 * worked out from the clock and the clip's length. Init has to come before clips are loaded,
 * because a clip decoded without a device holds no samples to play.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"

namespace engine {

// State shared by the whole module, created on first use. The clip cache holds weak pointers, so
// it does not keep a sound alive; channelOwner maps a mixer channel to the source playing on it,
// or null.
struct AudioBackend {
    bool initialised = false;
    bool device = false;
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    float master = 1;
    std::vector<AudioEvent> log;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    std::vector<AudioSource*> channelOwner;

    static AudioBackend& I() {
        static AudioBackend b;
        return b;
    }

    // Resamples the clip's device-format samples for a pitch (speed) change.
    static Mix_Chunk* Pitched(AudioClip& clip, float pitch) {
        // Zero or below cannot be resampled: the slowest rate, as a source without a device times it.
        int key = std::max(1, int(std::lround(pitch * 100)));
        // Each speed is resampled once per clip and kept, keyed by whole percent, so pitches 1.201
        // and 1.204 share key 120.
        for (auto& [k, c] : clip.pitched_)
            if (k == key) return static_cast<Mix_Chunk*>(c);
        AudioBackend& b = I();
        int frameBytes = 2 * b.channels;
        size_t frames = clip.pcm_.size() / frameBytes;
        // A higher pitch reads the input faster and so gives fewer frames: 44100 frames become
        // 22050 at key 200 and 88200 at key 50.
        size_t outFrames = size_t(double(frames) / (key / 100.0));
        auto* out = static_cast<Uint8*>(SDL_malloc(outFrames * frameBytes));
        const auto* in = reinterpret_cast<const int16_t*>(clip.pcm_.data());
        auto* o = reinterpret_cast<int16_t*>(out);
        for (size_t i = 0; i < outFrames; ++i) {
            // Linear interpolation between neighbouring frames: at key 150, output frame 1 reads
            // position 1.5, half of frame 1 and half of frame 2.
            double src = i * (key / 100.0);
            size_t s0 = size_t(src);
            double f = src - s0;
            // The last frame has no successor, so it is blended with itself instead of reading
            // past the end.
            size_t s1 = s0 + 1 < frames ? s0 + 1 : s0;
            for (int ch = 0; ch < b.channels; ++ch)
                o[i * b.channels + ch] =
                    int16_t(in[s0 * b.channels + ch] * (1 - f) + in[s1 * b.channels + ch] * f);
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, Uint32(outFrames * frameBytes));
        // Without a chunk nobody else owns the buffer, so it is freed here and the sound plays at
        // its normal speed.
        if (!chunk) {
            SDL_free(out);
            return static_cast<Mix_Chunk*>(clip.chunk_);
        }
        chunk->allocated = 1;  // Mix_FreeChunk frees the buffer
        clip.pitched_.emplace_back(key, chunk);
        return chunk;
    }
};

namespace {

// The mixer calls this when a channel ends or is halted. Clearing the owner is what makes
// OwnsChannel false for a source that still remembers the channel number.
void ChannelFinished(int channel) {
    AudioBackend& b = AudioBackend::I();
    if (channel >= 0 && channel < int(b.channelOwner.size())) b.channelOwner[channel] = nullptr;
}

// The channel still plays this source's sound: once that ends the mixer may give it to another.
bool OwnsChannel(const AudioSource* source, int channel) {
    AudioBackend& b = AudioBackend::I();
    return channel >= 0 && b.device && channel < int(b.channelOwner.size()) &&
           b.channelOwner[channel] == source;
}

// Scales to the mixer's 0 to 128 range: volume 0.5 with master 0.5 gives 32.
int MixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * AudioBackend::I().master * MIX_MAX_VOLUME));
}

}  // namespace

bool Audio::Init(bool wantDevice) {
    AudioBackend& b = AudioBackend::I();
    if (b.initialised) return b.device;
    // Set before the device is tried, so a silent or failed start is also remembered: later calls
    // return false without trying again until Shutdown resets it.
    b.initialised = true;
    if (!wantDevice) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); running silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the device (") + Mix_GetError() + "); running silent");
        // Undoes the subsystem start above, since Shutdown only does so when a device was opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may run at another rate or channel count than requested; clip lengths and
    // resampling are computed from these actual values.
    Mix_QuerySpec(&b.frequency, &b.format, &b.channels);
    Mix_AllocateChannels(32);
    // One entry per allocated channel; the two counts must stay equal, as channels beyond the
    // table are never seen as owned.
    b.channelOwner.assign(32, nullptr);
    Mix_ChannelFinished(ChannelFinished);
    b.device = true;
    return true;
}

void Audio::Shutdown() {
    AudioBackend& b = AudioBackend::I();
    if (b.device) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    b.device = false;
    b.initialised = false;
}

bool Audio::hasDevice() {
    return AudioBackend::I().device;
}
const std::vector<AudioEvent>& Audio::log() {
    return AudioBackend::I().log;
}
void Audio::ClearLog() {
    AudioBackend::I().log.clear();
}
// Changes only the stored factor. Sounds already playing keep their level until their source calls
// Refresh.
void Audio::SetMasterVolume(float v) {
    AudioBackend::I().master = std::clamp(v, 0.0f, 1.0f);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view bytes) {
    AudioBackend& b = AudioBackend::I();
    auto clip = std::shared_ptr<AudioClip>(new AudioClip);
    clip->name_ = std::move(name);
    if (b.device) {
        // Decodes and converts to the device format; the final 1 makes the mixer close the stream,
        // even on failure.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!chunk) {
            Log::Error("Audio: cannot decode " + clip->name_ + ": " + Mix_GetError());
            return nullptr;
        }
        clip->chunk_ = chunk;
        // Keeps a copy of the converted samples as the input for Pitched.
        clip->pcm_.assign(reinterpret_cast<const char*>(chunk->abuf), chunk->alen);
        // Two bytes per sample: 176400 bytes at 44100 Hz in stereo last one second.
        clip->length_ = float(chunk->alen) / float(b.frequency * b.channels * 2);
    } else {
        // No device: read the length from the WAV header so timing logic still works.
        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // An OGG fails here and is then accepted by its signature alone. Its length stays 0, so
        // without a device it counts as playing only when looped.
        if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wav, &buf, &len)) {
            int bytesPerFrame = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
            clip->length_ = bytesPerFrame > 0 ? float(len) / float(bytesPerFrame * wav.freq) : 0;
            SDL_FreeWAV(buf);
        } else if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
            Log::Error("Audio: " + clip->name_ + " is neither WAV nor OGG");
            return nullptr;
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    AudioBackend& b = AudioBackend::I();
    std::string key(path);
    // A hit needs a clip that somebody still holds; an expired entry falls through and is loaded
    // again.
    if (auto it = b.clips.find(key); it != b.clips.end())
        if (auto c = it->second.lock()) return c;
    std::string file = Resources::Resolve(path, {".wav", ".ogg", ""});
    if (file.empty()) {
        Log::Warning("Audio: no sound at \"" + key + "\"");
        return nullptr;
    }
    auto bytes = Files::Read(file);
    if (!bytes) return nullptr;
    auto clip = FromBytes(key, *bytes);
    // Stored under the requested path, not the resolved file. Failures are not stored, so the next
    // call tries again.
    if (clip) b.clips[key] = clip;
    return clip;
}

AudioClip::~AudioClip() {
    if (!AudioBackend::I().device) return;
    for (auto& [k, c] : pitched_) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioBackend& b = AudioBackend::I();
    // Ends the previous sound first, which logs its Stop before the new Play and gives its channel
    // back.
    Stop();
    // Logged before the device and mute checks, so silent and muted plays appear too.
    b.log.push_back({AudioEvent::Kind::Play, clip->name(), volume, pitch, loop});
    startedAt_ = Time::realtimeSinceStartup();
    sounding_ = true;
    paused_ = false;
    if (!b.device || !clip->chunk_ || mute) return;
    // A pitch within 0.005 of 1 uses the original chunk and saves a resampled copy.
    Mix_Chunk* chunk = std::fabs(pitch - 1) < 0.005f ? static_cast<Mix_Chunk*>(clip->chunk_)
                                                     : AudioBackend::Pitched(*clip, pitch);
    // The first -1 picks any free channel, and the result is -1 when all are busy. Loop count -1
    // repeats endlessly, 0 plays once.
    channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel_ >= 0) {
        Mix_Volume(channel_, MixVolume(volume));
        if (channel_ < int(b.channelOwner.size())) b.channelOwner[channel_] = this;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    AudioBackend& b = AudioBackend::I();
    b.log.push_back({AudioEvent::Kind::PlayOneShot, c->name(), volume * volumeScale, pitch, false});
    if (!b.device || !c->chunk_ || mute) return;
    // The channel is not remembered, so Stop, Pause and Refresh do not reach this sound, and
    // several can overlap.
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(c->chunk_), 0);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume * volumeScale));
}

void AudioSource::Stop() {
    AudioBackend& b = AudioBackend::I();
    // sounding_ stays set after a sound runs out by itself, so the first Stop after a Play is
    // logged even then, and a second one is not.
    if (sounding_ && clip) b.log.push_back({AudioEvent::Kind::Stop, clip->name(), volume, pitch, loop});
    sounding_ = false;
    // The channel may have passed to another source by now; halting it unchecked would cut off
    // that source's sound.
    if (OwnsChannel(this, channel_)) {
        b.channelOwner[channel_] = nullptr;
        Mix_HaltChannel(channel_);
    }
    channel_ = -1;
}

void AudioSource::Pause() {
    paused_ = true;
    if (OwnsChannel(this, channel_)) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (OwnsChannel(this, channel_)) Mix_Resume(channel_);
}

bool AudioSource::isPlaying() const {
    AudioBackend& b = AudioBackend::I();
    if (!clip || paused_) return false;
    // With a channel the mixer gives the answer; a source that got none is timed by the clock
    // below.
    if (b.device && channel_ >= 0) return OwnsChannel(this, channel_) && Mix_Playing(channel_);
    // Pitch shortens the time: a 2 second clip at pitch 2 plays for 1 second. The floor of 0.01
    // avoids dividing by zero.
    if (!sounding_) return false;
    // Without a device a sound "plays" for its length (or forever when looping).
    return loop || Time::realtimeSinceStartup() - startedAt_ < clip->length() / std::max(pitch, 0.01f);
}

void AudioSource::Refresh() {
    // Muting here only sets the level to 0; the channel runs on, so unmuting and refreshing brings
    // the sound back at its current position.
    if (OwnsChannel(this, channel_)) Mix_Volume(channel_, mute ? 0 : MixVolume(volume));
}

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>("AudioSource",
                                   [](AudioSource& s, const nlohmann::json& j, PrefabContext&) {
                                       // Without a clip path the clip stays null, and Play then
                                       // does nothing.
                                       if (auto p = json_read::String(j, "clip"); !p.empty())
                                           s.clip = AudioClip::Load(p);
                                       s.volume = json_read::Float(j, "volume", 1);
                                       s.pitch = json_read::Float(j, "pitch", 1);
                                       s.loop = json_read::Bool(j, "loop", false);
                                       s.playOnAwake = json_read::Bool(j, "playOnAwake", false);
                                       s.mute = json_read::Bool(j, "mute", false);
                                   });
}

}  // namespace engine
