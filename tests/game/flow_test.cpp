// The game played from level to level by scripted taps, headless on the stepped clock.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/achievement/ui_archivement.h"
#include "game/feedback/game_audio_manager.h"
#include "game/play/score_item.h"
#include "game/popups/popups.h"
#include "game/records/player_data.h"
#include "game/scoring/scoring.h"
#include "game/sdk_facade/reward_types.h"
#include "play_fixture.h"

namespace {

std::string Record(int level, int score, bool play = true, bool shake = true) {
    return "{\"currLevel\":" + std::to_string(level) + ",\"score\":" + std::to_string(score) +
           ",\"isPlay\":" + (play ? "true" : "false") + ",\"isShake\":" + (shake ? "true" : "false") + "}";
}

bool Shown(engine::Component* panel) {
    return panel && panel->gameObject()->activeInHierarchy();
}

class FlowTest : public PlayTest {
protected:
    /// Waits out the level banner.
    void WaitForTaps() {
        ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 200));
    }

    /// Taps the biggest group; returns its size (0 when no group of two is left).
    int PopBest() {
        int size = 0;
        Bubble* b = AutoPlayer::BestBubble(&size);
        if (!b) return 0;
        TapBubble(b);
        return size;
    }

    /// Pops the biggest group until none is left, letting the heap settle between taps.
    void PlayBoardOut() {
        for (int guard = 0; guard < 80 && !game()->pop; ++guard) {
            size_t before = game()->bubbles.size();
            if (PopBest() == 0) break;
            ASSERT_LT(game()->bubbles.size(), before) << "a tap on a group pops it";
            Step(40);
        }
    }

    /// Plays the board out and waits for the result panel.
    void PlayLevel() {
        WaitForTaps();
        PlayBoardOut();
        ASSERT_TRUE(
            StepUntil([] { return Shown(UIWin::Instance()) || Shown(UIRevival::Instance()); }, 60 * 20));
    }
};

TEST_F(FlowTest, FirstLevelIsPlayedToTheWinPanelAndTheNextLevelStarts) {
    Boot();
    EXPECT_EQ(RecordFile(), Record(0, 0)) << "the level start saves the record";
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->bubbles.size(), 70u);
    EXPECT_EQ(game()->level.level, 1);

    // The banner blocks taps for its 1.5 s.
    Step(2);
    EXPECT_FALSE(GameManager::I->canHit);
    ASSERT_NE(engine::GameObject::Find("UINewLevel(Clone)"), nullptr);
    TapBubble(AutoPlayer::BestBubble());
    EXPECT_EQ(game()->bubbles.size(), 70u);
    WaitForTaps();
    EXPECT_EQ(engine::GameObject::Find("UINewLevel(Clone)"), nullptr) << "the banner is gone";

    // One pop: the group leaves the board and its label counts in at its rate.
    int n = PopBest();
    ASSERT_GE(n, 2);
    EXPECT_EQ(game()->bubbles.size(), size_t(70 - n));
    int points = scoring::GroupScore(n);
    ASSERT_TRUE(StepUntil([] { return ScoreItem::LiveCount() > 0; }, 120));
    std::vector<int> steps;
    int last = data().scoreTemp;
    for (int i = 0; i < 400 && (ScoreItem::LiveCount() > 0 || steps.empty()); ++i) {
        Step();
        if (data().scoreTemp != last) steps.push_back(data().scoreTemp - last);
        last = data().scoreTemp;
    }
    ASSERT_FALSE(steps.empty());
    int rate = scoring::CountInRate(points);
    for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i], rate) << "frame " << i;
    EXPECT_LE(steps.back(), rate);
    EXPECT_EQ(data().scoreTemp, points);
    EXPECT_EQ(int(steps.size()), (points + rate - 1) / rate) << "one step per frame";
    EXPECT_EQ(game()->scoreText->text(), std::to_string(points));

    // Play the board out: the end-of-board bonus lands, the goal is passed, the win panel shows.
    PlayBoardOut();
    ASSERT_TRUE(StepUntil([this] { return game()->pop; }, 60 * 5));
    int bonus = scoring::EndBonus(game()->remaining);
    EXPECT_EQ(game()->remainingScore, bonus);
    ASSERT_TRUE(StepUntil([] { return Shown(UIWin::Instance()); }, 60 * 20));
    int total = data().scoreTemp;
    EXPECT_GE(total, game()->level.score);
    EXPECT_EQ(data().currLevel, 1);
    EXPECT_EQ(data().score, total);
    EXPECT_EQ(RecordFile(), Record(1, total)) << "saved before the win panel shows";
    UIWin* win = UIWin::Instance();
    EXPECT_EQ(win->remainingGems->text(), std::to_string(game()->remaining));
    EXPECT_EQ(win->rewardScore->text(), std::to_string(bonus));
    // Stars follow the bubbles left: 3 for 0-3, 2 for 4-7, 1 for more.
    const int left = game()->remaining;
    const int stars = left <= 3 ? 3 : left <= 7 ? 2 : 1;
    for (int i = 1; i <= 3; ++i) {
        engine::Transform* star = win->transform()->Find("Window/Stars/Star" + std::to_string(i));
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->gameObject()->GetComponent<engine::ui::Image>()->color.a == 1, i <= stars)
            << "star " << i << " with " << left << " left";
    }

    // Next: the screen is rebuilt for level 2 after 0.3 s, and only the new screen listens for coins.
    const int coinHandlers = foundation::EventMa::HandlerCount(GetCoin::EventId());
    const int balanceHandlers = foundation::EventMa::HandlerCount(SDKInitCoin::EventId());
    TapButton(win->nextBtn);
    EXPECT_EQ(game(), nullptr);
    EXPECT_FALSE(Shown(UIWin::Instance()));
    Step(20);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->level.level, 2);
    EXPECT_EQ(game()->bubbles.size(), 70u);
    EXPECT_EQ(data().scoreTemp, total);
    EXPECT_EQ(game()->goalNum->text(), std::to_string(game()->level.score));
    EXPECT_EQ(foundation::EventMa::HandlerCount(GetCoin::EventId()), coinHandlers);
    EXPECT_EQ(foundation::EventMa::HandlerCount(SDKInitCoin::EventId()), balanceHandlers);
    foundation::EventMa::Notify(GetCoin::EventId());
    EXPECT_EQ(CountErrors(), 0);
    for (auto& e : logs) EXPECT_NE(e.type, engine::LogType::Warning) << e.message;

    // The record survives a restart of the game: level 2 again, from the banked score.
    StopApp();
    Boot();
    EXPECT_EQ(data().currLevel, 1);
    EXPECT_EQ(data().score, total);
    EXPECT_EQ(data().scoreTemp, total);
    EXPECT_EQ(game()->level.level, 2);
}

TEST_F(FlowTest, LostLevelCountsTheRevivalDownAndRestartsFromLevelOne) {
    Boot({.startLevel = 3});
    int banked = data().score;
    EXPECT_GT(banked, 0);
    game()->level.score = banked + 100000;  // out of reach
    PlayLevel();
    UIRevival* revival = UIRevival::Instance();
    ASSERT_TRUE(Shown(revival));
    EXPECT_EQ(data().currLevel, 2) << "a lost level keeps the progress";
    EXPECT_EQ(data().score, banked);
    EXPECT_EQ(revival->text->text(), "5");
    EXPECT_FLOAT_EQ(revival->image->fillAmount, 1);

    // Whole seconds, rounded, from 5 down; the fill drains over 5 s.
    std::vector<std::string> shown{"5"};
    while (Shown(revival)) {
        Step();
        if (Shown(revival)) {
            EXPECT_NEAR(revival->image->fillAmount, revival->time / 5, 1e-5);
            if (revival->text->text() != shown.back()) shown.push_back(revival->text->text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    PopupRestart* restart = PopupRestart::Instance();
    ASSERT_TRUE(Shown(restart));
    EXPECT_EQ(restart->goal->text(), std::to_string(game()->level.score));
    EXPECT_EQ(restart->now->text(), std::to_string(data().scoreTemp));

    // Either button starts over from level 1; the reset is saved at the next level start.
    TapButton(restart->again);
    EXPECT_FALSE(Shown(restart));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(data().currLevel, 0);
    EXPECT_EQ(data().score, 0);
    Step();
    EXPECT_EQ(game()->level.level, 1);
    EXPECT_EQ(RecordFile(), Record(0, 0));
}

TEST_F(FlowTest, RevivalByAdvertisementReplaysTheLevelFromTheBankedScore) {
    Boot({.startLevel = 2});
    int banked = data().score;
    game()->level.score = banked + 100000;
    PlayLevel();
    ASSERT_TRUE(Shown(UIRevival::Instance()));
    EXPECT_GT(data().scoreTemp, banked);
    int before = game()->GetInstanceID();
    TapButton(UIRevival::Instance()->btnContinue);
    EXPECT_EQ(CountLogs("广告播放调用-> adPlacement = continue, adType = reward"), 1);
    EXPECT_FALSE(Shown(UIRevival::Instance()));
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game()->GetInstanceID(), before) << "a new play screen";
    Step();
    EXPECT_EQ(game()->level.level, 2);
    EXPECT_EQ(data().scoreTemp, banked) << "the running total starts again from the banked score";
}

TEST_F(FlowTest, PausePopupBlocksTapsAndItsSwitchesSilenceAndStill) {
    Boot();
    WaitForTaps();
    engine::Audio::ClearLog();
    TapButton(game()->btnPause);
    PopupPause* pause = PopupPause::Instance();
    ASSERT_TRUE(Shown(pause));
    ASSERT_FALSE(engine::Audio::log().empty());
    EXPECT_EQ(engine::Audio::log().front().clip, engine::AudioClip::Load("Sounds/tap")->name())
        << "buttons tap";
    // A held button shrinks a little and comes back on release.
    Step(20);
    engine::Transform* cont = pause->btnContinue->transform();
    engine::Vec2 centre = AutoPlayer::ScreenPointOf(cont->position());
    engine::Input::PushPointer({0, engine::PointerPhase::Down, centre});
    Step(15);
    EXPECT_NEAR(cont->localScale().x, 0.9f, 0.01f);
    engine::Input::PushPointer({0, engine::PointerPhase::Up, {1, 1}});
    Step(15);
    EXPECT_NEAR(cont->localScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(Shown(pause)) << "released elsewhere: no click";
    EXPECT_FALSE(GameManager::I->canHit);
    EXPECT_TRUE(pause->btnMusic->isOn());
    EXPECT_TRUE(pause->btnShake->isOn());
    ASSERT_NE(GameAudioManager::GetAS(GameManager::I->bgm), nullptr);
    EXPECT_TRUE(GameAudioManager::GetAS(GameManager::I->bgm)->isPlaying());
    // The popup's dim catches taps, and a tap that reached a bubble would be ignored.
    size_t before = game()->bubbles.size();
    game()->OnBubbleTap(AutoPlayer::BestBubble());
    EXPECT_EQ(game()->bubbles.size(), before);

    TapButton(pause->btnMusic);
    TapButton(pause->btnShake);
    EXPECT_FALSE(data().isPlay);
    EXPECT_FALSE(data().isShake);
    EXPECT_FALSE(GameAudioManager::GetAS(GameManager::I->bgm)->isPlaying()) << "the music stops";
    TapButton(pause->btnContinue);
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(GameManager::I->canHit);
    EXPECT_EQ(RecordFile(), Record(0, 0)) << "switches reach the file at the next save";

    // With both switches off a pop makes no sound and no vibration.
    engine::Audio::ClearLog();
    logs.clear();
    ASSERT_GE(PopBest(), 2);
    Step(90);
    EXPECT_TRUE(engine::Audio::log().empty());
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(), [](auto& e) { return e.message.rfind("vibrate", 0) == 0; }),
        0);

    // Again: the level restarts (and saves the switches); main goes to the menu (here: the level).
    TapButton(game()->btnPause);
    TapButton(PopupPause::Instance()->btnAgain);
    Step();
    EXPECT_EQ(game()->bubbles.size(), 70u);
    EXPECT_EQ(data().scoreTemp, 0);
    EXPECT_EQ(RecordFile(), Record(0, 0, false, false));
    WaitForTaps();
    TapButton(game()->btnPause);
    TapButton(PopupPause::Instance()->btnMusic);
    EXPECT_TRUE(data().isPlay);
    EXPECT_TRUE(GameAudioManager::GetAS(GameManager::I->bgm)->isPlaying()) << "the music starts again";
    TapButton(PopupPause::Instance()->btnMain);
    EXPECT_FALSE(Shown(PopupPause::Instance()));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(CountErrors(), 0);
}

TEST_F(FlowTest, TapsPopWithSoundAndVibrationWhenTheSwitchesAreOn) {
    Boot();
    WaitForTaps();
    engine::Audio::ClearLog();
    logs.clear();
    int n = PopBest();
    ASSERT_GE(n, 2);
    Step(90);
    int vibrations = int(std::count_if(logs.begin(), logs.end(),
                                       [](auto& e) { return e.message == "vibrate 25 ms, amplitude 60"; }));
    EXPECT_EQ(vibrations, n) << "each bubble popped by a tap vibrates once";
    int pops = 0;
    for (auto& e : engine::Audio::log())
        pops += e.kind == engine::AudioEvent::Kind::Play && e.clip.find("pop") != std::string::npos;
    EXPECT_EQ(pops, n) << "each vanishing bubble plays its group's sound";
    EXPECT_EQ(PlayerData::I().EliCount(), 1);
    EXPECT_EQ(CountLogs("OpenNoviceTask"), 1) << "the first pop of the first level opens the novice task";
}

// The achievement bar gains a point for each popped group of two or more, and only while the
// configuration shows it: a hidden bar neither fills nor claims boxes from the server.
struct AchievementCase {
    const char* name;
    bool barShown;
    bool lonePops;  // the effect table has no row for one bubble: a lone bubble pops
    int expectedGain;
};

class AchievementPopTest : public FlowTest, public ::testing::WithParamInterface<AchievementCase> {
protected:
    static int GroupSize(Bubble* b) {
        std::vector<Bubble*> group{b};
        b->ForeachColliders(b->transform(), group);
        return int(group.size());
    }
};

TEST_P(AchievementPopTest, OnePointForEachGroupTheShownBarSees) {
    const AchievementCase c = GetParam();
    Boot();
    ASSERT_NE(game()->achievementBar, nullptr);
    engine::GameObject* bar = game()->achievementBar->gameObject();
    ASSERT_FALSE(bar->activeInHierarchy()) << "without a login the feature is closed";
    if (c.barShown) bar->SetActive(true);
    if (c.lonePops)
        std::erase_if(game()->bubbleEffects, [](const BubbleEffect& e) { return e.numberHit <= 1; });
    WaitForTaps();
    Step(60);
    PlayerData::I().SetAchieveStep(24);  // one point short of the first box
    Bubble* tapped = nullptr;
    for (Bubble* b : game()->bubbles)
        if ((GroupSize(b) == 1) == c.lonePops) {
            tapped = b;
            break;
        }
    ASSERT_NE(tapped, nullptr);
    const size_t before = game()->bubbles.size();
    TapBubble(tapped);
    ASSERT_LT(game()->bubbles.size(), before) << "the tap popped";
    Step(120);  // past the claim delay of a reached box
    EXPECT_EQ(PlayerData::I().AchieveStep(), 24 + c.expectedGain);
    EXPECT_EQ(game()->achievementBar->stepsOpened[0], c.expectedGain > 0)
        << "the first box is claimed only when the bar reached it";
}

INSTANTIATE_TEST_SUITE_P(Bars, AchievementPopTest,
                         ::testing::Values(AchievementCase{"ShownBarGroup", true, false, 1},
                                           AchievementCase{"HiddenBarGroup", false, false, 0},
                                           AchievementCase{"ShownBarLoneBubble", true, true, 0}),
                         [](const ::testing::TestParamInfo<AchievementCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
