// The SDK's sound player: configured clips by name, pooled sources returned by a game-time timer
// when their clip ends, and a single instance.
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "sdk/ui/audio_manager.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

using sdk::AudioManager;

// The player is made by the SDK root and not by the test; player only points at that instance. Its
// pool, timers and clips are read directly to follow each source from play to return.
class SdkAudio : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        player = AudioManager::Instance;
        ASSERT_NE(player, nullptr) << "the SDK root creates the player";
        // Drops whatever was played during start-up, so the counts in the tests begin at zero.
        engine::Audio::ClearLog();
    }
    // Inactive children are included, so sources resting in the pool are counted along with the
    // playing ones.
    std::vector<engine::AudioSource*> Sources() {
        std::vector<engine::AudioSource*> out;
        player->gameObject()->GetComponentsInChildren<engine::AudioSource>(out, true);
        return out;
    }
    AudioManager* player = nullptr;
};

TEST_F(SdkAudio, AnUnconfiguredNamePlaysNothingAndMakesNoSource) {
    player->SoundPlay("NoSuchSound", 1);
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(engine::Audio::log().empty());
}

TEST_F(SdkAudio, EffectsReuseTheSourceThatReturnedLast) {
    player->SoundPlay("GameCancel", 1);     // 0.2 s
    player->SoundPlay("GameEnsure", 0.5f);  // 0.3 s
    ASSERT_EQ(Sources().size(), 2u);
    engine::AudioSource* cancel = Sources()[0];
    engine::AudioSource* ensure = Sources()[1];
    EXPECT_EQ(cancel->gameObject()->name(), "GameCancel");
    EXPECT_EQ(player->lastAudioSource.get(), ensure);
    EXPECT_FLOAT_EQ(ensure->volume, 0.5f);
    // One timer entry for each playing sound; an entry disappears when its clip ends and the
    // source goes back to the pool.
    EXPECT_EQ(player->audioTimeDic.size(), 2u);
    ASSERT_EQ(engine::Audio::log().size(), 2u);
    EXPECT_EQ(engine::Audio::log()[0].clip, player->GetAudioClip("GameCancel")->name());

    Frames(30);  // both clips have ended
    EXPECT_TRUE(player->audioTimeDic.empty());
    ASSERT_EQ(player->audioSourceArr.size(), 2u);
    player->SoundPlay("GameSettle", 1);
    EXPECT_EQ(Sources().size(), 2u) << "no new source";
    // The 0.2 s clip ends first and the 0.3 s clip after it, so ensure is the last one returned
    // and the first one reused. Its object takes the name of the new sound, which is how SoundStop
    // can be asked by name.
    EXPECT_EQ(player->lastAudioSource.get(), ensure) << "the one that returned last";
    EXPECT_EQ(ensure->gameObject()->name(), "GameSettle");

    player->SoundStop("GameSettle");
    Frames(1);
    // A stopped source is removed and not pooled, so two become one. SoundClear then removes the
    // remaining pooled source and the clip table too.
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(player->audioTimeDic.empty());
    player->SoundClear();
    Frames(1);
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(player->audioClipDic.empty());
}

TEST_F(SdkAudio, ASecondPlayerRemovesItselfAndTheFirstPlays) {
    AudioManager* second = AudioManager::Create();
    // One frame lets the removal of the second player take effect before the search by name.
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, player);
    EXPECT_EQ(engine::GameObject::Find("AudioManager")->GetComponent<AudioManager>(), player);
    (void)second;
    AudioManager::Play(sdk::SoundName::GameAward, 1);
    // Exactly one entry: the static call reached a single player.
    EXPECT_EQ(engine::Audio::log().size(), 1u);
}

}  // namespace
}  // namespace feature_test
