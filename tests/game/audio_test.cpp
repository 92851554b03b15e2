/*
 * Checks sound playback and vibration against the engine's audio log and the captured log lines.
 * The fixture starts from an empty audio log and a fresh GameManager whose music clip is set by
 * hand, because the music calls take their clip from there. Sounds go through GameAudioManager,
 * which keeps its sources in one shared list, so the tests can follow a source from its start to
 * its reuse. Time moves only through Step, so a sound ends when the test steps past its length.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/feedback/game_audio_manager.h"
#include "game/feedback/vibrate_tool.h"
#include "game/feedback/vibration_controller.h"
#include "game/records/game_manager.h"
#include "game_fixture.h"

namespace {

class AudioTest : public GameFixture {
protected:
    // The log is cleared after Init, so the tests count from zero. The closing assertion stops a
    // test early when a clip fails to load, since a null clip would make Play return null for
    // another reason than the sound switch.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Audio::Init(false);
        engine::Audio::ClearLog();
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->bgm = engine::AudioClip::Load("Sounds/bgm");
        tap = engine::AudioClip::Load("Sounds/tap");
        pop = engine::AudioClip::Load("Sounds/pop1");
        ASSERT_TRUE(gm->bgm && tap && pop);
    }
    // Log events carry the clip's name and not the clip, so the match is by name. Each comparison
    // adds 0 or 1, and events of other kinds add nothing.
    int Plays(const std::shared_ptr<engine::AudioClip>& clip) const {
        int n = 0;
        for (auto& e : engine::Audio::log())
            n += e.kind == engine::AudioEvent::Kind::Play && e.clip == clip->name();
        return n;
    }
    GameManager* gm = nullptr;
    std::shared_ptr<engine::AudioClip> tap, pop;
};

TEST_F(AudioTest, SoundSwitchOffPlaysNothingAndOnStartsTheMusicAgain) {
    gm->gameData.isPlay = false;
    EXPECT_EQ(GameAudioManager::Play(pop, 1), nullptr);
    EXPECT_EQ(GameAudioManager::Play(gm->bgm, 1, true), nullptr);
    GameAudioManager::ResumeBGM();
    EXPECT_TRUE(engine::Audio::log().empty());
    EXPECT_EQ(GameAudioManager::Play(nullptr, 1), nullptr);

    // The flag and the call are separate steps: isPlay is set first, then ApplyMusicSwitch starts
    // or stops the music to match.
    gm->gameData.isPlay = true;
    GameAudioManager::ApplyMusicSwitch(true);
    engine::AudioSource* music = GameAudioManager::GetAS(gm->bgm);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    gm->gameData.isPlay = false;
    GameAudioManager::ApplyMusicSwitch(false);
    EXPECT_FALSE(music->isPlaying());
    gm->gameData.isPlay = true;
    GameAudioManager::ApplyMusicSwitch(true);
    EXPECT_EQ(GameAudioManager::GetAS(gm->bgm), music) << "the same source starts again";
    EXPECT_TRUE(music->isPlaying());
    GameAudioManager::PauseBGM();
    EXPECT_FALSE(music->isPlaying());
    GameAudioManager::ResumeBGM();
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, OverlappingSoundsGetTheirOwnSourcesAndFinishedOnesAreReused) {
    for (int i = 0; i < 20; ++i) ASSERT_NE(GameAudioManager::Play(pop, 0.5f), nullptr);
    EXPECT_EQ(GameAudioManager::Instance().sources.size(), 20u);
    EXPECT_EQ(Plays(pop), 20);
    Step(60);  // pop1 lasts about half a second
    engine::AudioSource* again = GameAudioManager::Play(tap, 1);
    EXPECT_EQ(GameAudioManager::Instance().sources.size(), 20u);
    EXPECT_EQ(again, GameAudioManager::Instance().sources.front().get());
    EXPECT_EQ(again->clip, tap);
    EXPECT_FLOAT_EQ(again->volume, 1);
    EXPECT_EQ(GameAudioManager::GetAS(tap), again);
    EXPECT_EQ(&GameAudioManager::Instance(), again->gameObject()->GetComponent<GameAudioManager>());
}

TEST_F(AudioTest, TimedLoopStopsAfterItsTimeWhateverPlayedMeanwhile) {
    auto fizz = engine::AudioClip::Load("Sounds/bubble5");
    engine::AudioSource* loop = GameAudioManager::Play(fizz, 1, true, 0.5f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    // The five pops start while the timed loop runs and must neither take over its source nor
    // change its end. After 10 + 15 = 25 frames the 0.5 s are not over, after 35 they are.
    Step(10);
    for (int i = 0; i < 5; ++i) GameAudioManager::Play(pop, 1);
    Step(15);
    EXPECT_TRUE(loop->isPlaying());
    Step(10);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(loop->loop);
}

TEST_F(AudioTest, VibrationGoesToTheDevice) {
    VibrateTool::Vibrate(VibrateTool::kTapPop);
    EXPECT_EQ(CountLogsStartingWith("vibrate 25 ms"), 1);
    auto* vc = engine::GameObject::Create("Haptics")->AddComponent<VibrationController>();
    EXPECT_EQ(VibrationController::instance, vc);
    vc->SetVibrate(false);
    vc->Impact();
    // The prefix also matches the 25 ms line logged above, so a count that is still 1 means the
    // switched-off Impact reached no device.
    EXPECT_EQ(CountLogsStartingWith("vibrate"), 1);
    vc->SetVibrate(true);
    vc->Impact();
    EXPECT_EQ(CountLogsStartingWith("vibrate 10 ms"), 1);
    engine::DestroyImmediate(vc->gameObject());
    EXPECT_EQ(VibrationController::instance, nullptr);
}

}  // namespace
