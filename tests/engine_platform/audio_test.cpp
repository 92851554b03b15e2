/*
 * Tests engine audio at two levels: bookkeeping without a device, read back from Audio's event
 * log, and playback through a real SDL_mixer. The clips are silent WAVs built in memory, so no
 * sound files are needed. The base fixture starts audio and clears its log before creating the
 * engine, then tears down in the opposite order. The device fixture builds on it by shutting that
 * audio down and starting it again with a driver.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of the given length.
std::string Wav(int rate, float seconds) {
    // Half a second at 22050 Hz gives 11025 samples, so 22050 data bytes follow the 44-byte
    // header. They stay zero, which is silence.
    int n = int(rate * seconds);
    std::string d(44 + n * 2, '\0');
    auto put32 = [&](int at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(&d[at], &v, 2); };
    std::memcpy(&d[0], "RIFF", 4);
    // The RIFF size does not count the tag and the size field themselves: 44 - 8 = 36, plus the
    // samples.
    put32(4, 36 + n * 2);
    std::memcpy(&d[8], "WAVEfmt ", 8);
    put32(16, 16);
    // PCM format, then one channel. A mono 16-bit sample takes 2 bytes, hence rate * 2 bytes per
    // second and a block size of 2 below.
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&d[36], "data", 4);
    put32(40, n * 2);
    return d;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Time::UseSteppedClock();
        Audio::Init(false);
        // The log outlives a single test, and leftover entries would shift the indices the tests
        // check.
        Audio::ClearLog();
        eng = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so that sources ending with it still find audio running.
        eng.reset();
        Audio::Shutdown();
        Log::SetEchoToStderr(true);
    }
    std::unique_ptr<Engine> eng;
};

TEST_F(AudioTest, RecordsPlaysAndStopsAndTimesClipsWithoutADevice) {
    auto clip = AudioClip::FromBytes("Sounds/tap", Wav(22050, 0.5f));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
    auto* src = GameObject::Create("a")->AddComponent<AudioSource>();
    src->clip = clip;
    src->volume = 0.4f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // At 1/60 s per stepped frame, 31 frames are about 0.517 s, just past the 0.5 s clip.
    for (int i = 0; i < 31; ++i) eng->RunFrame();
    EXPECT_FALSE(src->isPlaying()) << "a one-shot play ends after the clip's length";
    src->loop = true;
    src->Play();
    // Two seconds, four times the clip's length, so only looping can keep it playing.
    for (int i = 0; i < 120; ++i) eng->RunFrame();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(clip, 0.5f);
    const auto& log = Audio::log();
    // Entry 1 falls between the two plays; it is counted here but its kind is not checked.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].kind, AudioEvent::Kind::Play);
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
    EXPECT_EQ(log[2].kind, AudioEvent::Kind::Play);
    EXPECT_TRUE(log[2].loop);
    EXPECT_EQ(log[3].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(log[4].kind, AudioEvent::Kind::PlayOneShot);
    // A one-shot's scale multiplies the source's volume: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(log[4].volume, 0.2f);
}

TEST_F(AudioTest, DestroyingTheSourceStopsItsSound) {
    auto* src = GameObject::Create("a")->AddComponent<AudioSource>();
    src->clip = AudioClip::FromBytes("loop", Wav(22050, 1));
    src->loop = true;
    src->Play();
    DestroyImmediate(src->gameObject());
    ASSERT_EQ(Audio::log().size(), 2u);
    EXPECT_EQ(Audio::log()[1].kind, AudioEvent::Kind::Stop);
}

// A real mixer without sound hardware: SDL's dummy driver.
class AudioDeviceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The base fixture started audio without a device. It is shut down, and the driver hint
        // set, before the new Init, because SDL reads the hint when it opens audio.
        Audio::Shutdown();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!Audio::Init(true)) GTEST_SKIP() << "no dummy audio driver";
    }
};

TEST_F(AudioDeviceTest, PlaysAtAnyPitch) {
    auto clip = AudioClip::FromBytes("tap", Wav(22050, 0.25f));
    ASSERT_TRUE(clip);
    auto* src = GameObject::Create("a")->AddComponent<AudioSource>();
    src->clip = clip;
    // Zero and below cannot play backwards or stand still: they play as slow as the mixer goes.
    for (float pitch : {1.0f, 2.0f, 0.5f, 0.001f, 0.0f, -1.0f}) {
        src->pitch = pitch;
        src->Play();
        EXPECT_TRUE(src->isPlaying()) << "pitch " << pitch;
        // Frees the source for the next pitch, so each check sees a fresh Play.
        src->Stop();
    }
}

// Once a sound has ended the mixer gives its channel to the next one: pausing, resuming or
// changing the volume of the finished source must leave that one alone.
TEST_F(AudioDeviceTest, AFinishedSourceNoLongerControlsItsOldChannel) {
    auto* tap = GameObject::Create("tap")->AddComponent<AudioSource>();
    tap->clip = AudioClip::FromBytes("tap", Wav(22050, 0.02f));
    tap->Play();
    // The mixer runs in real time, not on the stepped clock, so this waits instead of running
    // frames.
    for (int ms = 0; ms < 2000 && tap->isPlaying(); ms += 5) SDL_Delay(5);
    ASSERT_FALSE(tap->isPlaying()) << "the mixer did not finish a 20 ms sound in 2 s";
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = AudioClip::FromBytes("music", Wav(22050, 1));
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    ASSERT_TRUE(music->isPlaying());
    // With exactly one channel playing, the search below must end, and it ends at the music's
    // channel.
    ASSERT_EQ(Mix_Playing(-1), 1);
    int channel = 0;
    while (!Mix_Playing(channel)) ++channel;

    tap->Pause();
    EXPECT_EQ(Mix_Paused(-1), 0) << "pausing the finished sound paused another";
    tap->volume = 0;
    tap->Refresh();
    // A volume of -1 only queries. The music's 0.5 is half of the mixer's maximum; the tap's 0
    // would show here.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << "its volume went to another sound";
    // The music must be paused first, or a stray resume from the tap would leave no trace.
    music->Pause();
    tap->UnPause();
    EXPECT_EQ(Mix_Paused(channel), 1) << "resuming the finished sound resumed another";
    music->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioTest, GarbageBytesAreRefused) {
    EXPECT_EQ(AudioClip::FromBytes("bad", "definitely not audio"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/does-not-exist"), nullptr);
}

}  // namespace
