// The play screen's board: dealing and fixed layouts, taps, the move check and the end of the
// board, the top bar's counters.
#include <map>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/events/event_ma.h"
#include "game/play/score_item.h"
#include "game/popups/popups.h"
#include "game/scoring/scoring.h"
#include "play_fixture.h"
#include "sdk_login.h"

namespace {

// Null gives false, so a popup whose Instance is not there yet reads as hidden.
bool Shown(engine::Component* panel) {
    return panel && panel->gameObject()->activeInHierarchy();
}

class BoardTest : public PlayTest {
protected:
    // Taps are refused until canHit is set, so a test that taps must call this first. It gives up
    // after 200 frames.
    void WaitForTaps() {
        ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 200));
    }
    // Counts bubbles per colour id. Colours that are not on the board have no entry, so comparing
    // whole maps also proves that no unexpected colour was dealt.
    std::map<int, int> Colours() const {
        std::map<int, int> h;
        for (Bubble* b : game()->bubbles) ++h[b->id];
        return h;
    }
    /// Gives every bubble its own colour: no two touching bubbles match.
    void NoPairs() {
        // Ids start at 100 to stay clear of the dealt colours, which are small numbers. Only the
        // id changes: the sprites keep their old picture, so the board still looks as if it had
        // pairs.
        int id = 100;
        for (Bubble* b : game()->bubbles) b->id = id++;
    }
    // Searches every root of the current scene, so it finds an object wherever it was attached.
    // Instantiated copies must be asked for with their "(Clone)" ending.
    int CountObjects(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* root : engine::Scene::Current()->roots()) n += Count(root, name);
        return n;
    }
    // Adds the object itself and then its children, depth first. The name must match in full, and
    // objects hidden by themselves or by a parent are not counted.
    static int Count(engine::GameObject* go, const std::string& name) {
        int n = go->name() == name && go->activeInHierarchy() ? 1 : 0;
        for (engine::Transform* c : go->transform()->children()) n += Count(c->gameObject(), name);
        return n;
    }
};

TEST_F(BoardTest, RandomLevelsDealTheirProportionsExactly) {
    Boot({.startLevel = 6});  // {24, 23, 23} over 70
    EXPECT_EQ(Colours(), (std::map<int, int>{{0, 24}, {1, 23}, {2, 23}}));
    for (Bubble* b : game()->bubbles) {
        const BubbleSkin& skin = game()->bubbleSkins[size_t(game()->level.bubbleIndex)];
        EXPECT_EQ(b->image->sprite(), skin.Sprite(b->id));
        EXPECT_EQ(b->explosion.get(), skin.Explosion(b->id));
    }
    // The running app is stopped before the next Boot, so the second level is dealt on a fresh
    // board.
    StopApp();
    Boot({.startLevel = 14});  // {18, 18, 18, 10}: six left over for colour 4
    EXPECT_EQ(Colours(), (std::map<int, int>{{0, 18}, {1, 18}, {2, 18}, {3, 10}, {4, 6}}));
}

TEST_F(BoardTest, FixedLayoutsTakeTheirColoursFromTheirSprites) {
    Boot({.startLevel = 1});  // the heart, drawn with the first skin
    ASSERT_FALSE(game()->level.random);
    const BubbleSkin& skin = game()->bubbleSkins[size_t(game()->level.bubbleIndex)];
    std::map<int, int> colours = Colours();
    // Colours() returned a copy, so indexing a colour that is absent adds a zero to this map and
    // leaves the board alone.
    EXPECT_GT(colours[0], 20) << "the heart is red";
    for (Bubble* b : game()->bubbles) {
        EXPECT_EQ(skin.IndexOf(b->image->sprite().get()), b->id);
        EXPECT_EQ(b->explosion.get(), skin.Explosion(b->id));
    }
    // The layout is drawn where the board's own root was: over the cached backdrop (the glass
    // back), under the glass front.
    engine::Transform* screen = game()->transform();
    // The fixed layout has become bubbleRoot and took over the place of the board's own root,
    // which moved one place up. Sibling order is drawing order, so this index must lie between the
    // backdrop and the front glass.
    const int at = game()->bubbleRoot->transform()->GetSiblingIndex();
    EXPECT_LT(screen->Find("backdrop")->GetSiblingIndex(), at);
    EXPECT_LT(at, screen->Find("boardFront")->GetSiblingIndex());
    EXPECT_EQ(screen->Find("bubbleRoot")->GetSiblingIndex(), at + 1) << "the own root, put aside";

    // A bubble drawn with another skin's sprite keeps its designed colour and explosion.
    Bubble* b = game()->bubbles.front();
    // The bubble is given colour 1 and its explosion, then a sprite the skin does not contain.
    // ReadColourFrom finds no index for it and must leave both values as they are. With bubble_3
    // of the skin in use it finds index 3 and replaces both.
    engine::GameObject* designed = skin.Explosion(1);
    b->id = 1;
    b->explosion = designed;
    b->image->SetSprite(engine::Resources::LoadSprite("Sprites/Bubbles/skin2/bubble_3"));
    b->ReadColourFrom(skin);
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(b->explosion.get(), designed);
    b->image->SetSprite(engine::Resources::LoadSprite("Sprites/Bubbles/skin1/bubble_3"));
    b->ReadColourFrom(skin);
    EXPECT_EQ(b->id, 3);
    EXPECT_EQ(b->explosion.get(), skin.Explosion(3));
}

TEST_F(BoardTest, ABoardWithoutPairsEndsAtTheFirstCheckWithTheBonusForWhatIsLeft) {
    Boot({.startLevel = 2});
    double started = engine::Time::time();
    NoPairs();
    game()->level.score += 100000;  // lost whatever lands
    // Stops 0.05 s short of the first check, where pop must still be false. The next wait allows
    // just 10 frames, so a check that comes clearly late fails as well.
    ASSERT_TRUE(
        StepUntil([&] { return engine::Time::time() - started >= UIGame::kFirstCheckDelay - 0.05; }, 700));
    EXPECT_FALSE(game()->pop) << "the first check waits 10 s";
    ASSERT_TRUE(StepUntil([this] { return game()->pop; }, 10));
    EXPECT_EQ(game()->remaining, 70);
    EXPECT_EQ(game()->remainingScore, scoring::EndBonus(70));
    // The line above compares with the scoring function, this one pins the number: 70 bubbles left
    // give 160 points. A change to the bonus table shows up here.
    EXPECT_EQ(game()->remainingScore, 160);
    EXPECT_TRUE(game()->bubbles.empty());
    EXPECT_EQ(ScoreItem::LiveCount(), 1);

    // A label still counting holds the level end back.
    engine::GameObject* far = engine::GameObject::Create("FarAway", GameManager::I->UIRoot, true);
    far->transform()->SetPosition({40, 40});
    game()->CreatScoreText(1000, game()->flyPoint);
    engine::Transform* target = game()->scorePosition;
    ScoreItem* held = nullptr;
    // The end bonus has a label of its own worth 160, so the one made here is picked out by its
    // score of 1000.
    for (engine::Transform* t : GameManager::I->UIRoot->children())
        if (auto* item = t->gameObject()->GetComponent<ScoreItem>(); item && item->score == 1000) held = item;
    ASSERT_NE(held, nullptr);
    held->scorePosition = far->transform();
    // The label's running tween would still carry it to the old target, so it is killed after the
    // target is swapped.
    engine::DOKill(held->transform());
    Step(60 * 8);
    EXPECT_FALSE(Shown(UIRevival::Instance())) << "waits while a label exists";
    // Putting the real target back and moving the label onto it lets it count in. Once no label is
    // left, the revival panel may show.
    held->scorePosition = target;
    held->transform()->SetPosition(target->position());
    ASSERT_TRUE(StepUntil([] { return Shown(UIRevival::Instance()); }, 60 * 6));
    // The running total is the banked score plus both labels: the bonus of 160 and the 1000 added
    // by hand.
    EXPECT_EQ(data().scoreTemp, data().score + 160 + 1000);
}

TEST_F(BoardTest, TapsOnAGroupBeingPoppedAreIgnored) {
    Boot();
    WaitForTaps();
    int n = 0;
    Bubble* b = AutoPlayer::BestBubble(&n);
    ASSERT_GE(n, 3);
    // The group is collected before the tap, because afterwards its bubbles are no longer on the
    // board. The list starts with the tapped bubble and ForeachColliders adds the touching ones of
    // its colour.
    std::vector<Bubble*> group{b};
    b->ForeachColliders(b->transform(), group);
    game()->OnBubbleTap(b);
    EXPECT_EQ(game()->bubbles.size(), size_t(70 - n));
    // The bubble has left the board's list but its object still exists while the group pops. The
    // second tap must remove nothing and must not count as another move, so EliCount stays at 1.
    game()->OnBubbleTap(group.back());  // a second tap on the same group
    EXPECT_EQ(game()->bubbles.size(), size_t(70 - n));
    EXPECT_EQ(PlayerData::I().EliCount(), 1);
    EXPECT_TRUE(group.back()->fly) << "the group's last bubble shows its points";
}

TEST_F(BoardTest, ALoneBubbleAnswersWithoutPopping) {
    Boot({.startLevel = 2});
    WaitForTaps();
    NoPairs();
    Bubble* lone = game()->bubbles[10];
    // Cleared after the level has started, so a tap sound found below can only come from this tap.
    engine::Audio::ClearLog();
    int before = data().scoreTemp;
    game()->OnBubbleTap(lone);
    Step(30);
    EXPECT_EQ(game()->bubbles.size(), 70u) << "a single bubble stays on the board";
    EXPECT_FALSE(lone->isHit);
    EXPECT_EQ(data().scoreTemp, before) << "and earns nothing";
    EXPECT_EQ(ScoreItem::LiveCount(), 0);
    EXPECT_EQ(PlayerData::I().EliCount(), 0) << "it is not a move";
    bool answered = false;
    for (auto& e : engine::Audio::log()) answered |= e.clip.find("tap") != std::string::npos;
    EXPECT_TRUE(answered) << "the tap is answered with a sound";
}

TEST_F(BoardTest, EffectRowsDecideWhatALoneBubbleDoes) {
    Boot({.startLevel = 2});
    WaitForTaps();
    NoPairs();
    Bubble* lone = game()->bubbles[10];

    // A row that does not remove: only its feedback plays.
    BubbleEffect& first = game()->bubbleEffects[0];
    ASSERT_EQ(first.numberHit, 1);
    first.remove = false;
    // The row for one bubble borrows the effect object of a later row, which gives the test
    // something visible to look for.
    engine::GameObject* good = game()->bubbleEffects[3].effectObject.get();
    ASSERT_NE(good, nullptr);
    first.effectObject = good;
    game()->OnBubbleTap(lone);
    EXPECT_EQ(game()->bubbles.size(), 70u);
    EXPECT_FALSE(lone->isHit);
    EXPECT_TRUE(good->activeSelf()) << "the praise banner shows";

    // No row for a group of one: it pops without sound or points.
    first.numberHit = 2;
    engine::Audio::ClearLog();
    int before = data().scoreTemp;
    game()->OnBubbleTap(lone);
    EXPECT_EQ(game()->bubbles.size(), 69u);
    Step(30);
    EXPECT_EQ(ScoreItem::LiveCount(), 0);
    EXPECT_EQ(data().scoreTemp, before);
    for (auto& e : engine::Audio::log()) EXPECT_EQ(e.clip.find("pop"), std::string::npos) << e.clip;
    EXPECT_EQ(CountLogs("OpenNoviceTask"), 0) << "only the first level opens the novice task";
}

TEST_F(BoardTest, CoinCountersHideInAuditModeAndWithoutABalance) {
    SdkLoginState login;
    login.LogIn(1);
    // Looks at the parent of each number, since the whole counter is hidden and not just its text.
    // The first value is silver, the second gold.
    auto counters = [this] {
        return std::pair{game()->mSilverCoinNum->transform()->parent()->gameObject()->activeSelf(),
                         game()->mGoldCoinNum->transform()->parent()->gameObject()->activeSelf()};
    };
    Boot({.audit = true});
    EXPECT_EQ(counters(), std::pair(false, false)) << "audit mode hides them whatever the balance";
    StopApp();
    // The flag is static and outlives the stopped app, so it is reset by hand. Otherwise the next
    // boot could still hide the counters and the balance case would prove nothing.
    GameManager::mAuditMode = false;
    Boot();
    EXPECT_EQ(counters(), std::pair(true, true));
    StopApp();
    login.LogIn(0);
    Boot();
    EXPECT_EQ(counters(), std::pair(false, false));
}

TEST_F(BoardTest, CoinCountersCountUpToNewBalancesAndCoinsFlyToThem) {
    SdkLoginState login;
    login.LogIn(1);
    login.Currencies("S", "G");
    Boot();
    SinOSManager& sdk = SinOSManager::Instance();
    sdk.CurrencyUpdate("S", 100);
    EXPECT_EQ(game()->mSilverCoinNum->text(), sdk.GetCurrencyString(100))
        << "the first balance shows at once";
    Step();
    // This is the second balance, so the text counts up from 100 instead of jumping, and a coin
    // burst starts one frame later.
    sdk.CurrencyUpdate("S", 400);
    Step();
    EXPECT_EQ(CountObjects("ParticleCoinFly(Clone)"), 1);
    Step(45);
    // Taken 46 frames after the update, while the count is running: the text must differ from both
    // the old and the new amount.
    std::string midway = game()->mSilverCoinNum->text();
    EXPECT_NE(midway, sdk.GetCurrencyString(100));
    EXPECT_NE(midway, sdk.GetCurrencyString(400));
    EXPECT_GT(CountObjects("UICoinAnima(Clone)"), 0) << "the burst's coins fly to the counter";
    Step(60 * 3);
    EXPECT_EQ(game()->mSilverCoinNum->text(), sdk.GetCurrencyString(400));
    EXPECT_EQ(CountObjects("UICoinAnima(Clone)"), 0) << "each coin vanishes where it arrives";
    // The burst object outlives its coins, so it gets three more seconds before it must be gone
    // too.
    Step(60 * 3);
    EXPECT_EQ(CountObjects("ParticleCoinFly(Clone)"), 0);
    EXPECT_EQ(CountErrors(), 0);
}

// A cash counter counting up shows currency amounts at every frame, never raw fractions.
TEST_F(BoardTest, ACashCountShowsCurrencyAmountsMidway) {
    SdkLoginState login;
    login.LogIn(1);
    login.Currencies("S", "G");
    Boot();
    SinOSManager& sdk = SinOSManager::Instance();
    sdk.CurrencyUpdate("G", 0.01);
    Step();
    // A small step makes fractions likely: values between 0.01 and 0.05 would show more than two
    // decimals if they were printed as they are.
    sdk.CurrencyUpdate("G", 0.05);
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        const std::string shown = game()->mGoldCoinNum->text();
        const size_t dot = shown.find('.');
        // Counts the characters after the point. For "0.05" the size is 4 and the point is at 1,
        // so 4 - 1 - 1 = 2. A text without a point has no decimals.
        const size_t decimals = dot == std::string::npos ? 0 : shown.size() - dot - 1;
        EXPECT_LE(decimals, 2u) << "frame " << frame << " shows " << shown;
    }
    EXPECT_EQ(game()->mGoldCoinNum->text(), sdk.GetCurrencyString(0.05));
}

TEST_F(BoardTest, TheFirstBalanceStopsACountThatRunsAndStays) {
    SdkLoginState login;
    login.LogIn(1);
    login.Currencies("S", "G");
    Boot();
    SinOSManager& sdk = SinOSManager::Instance();
    PlayerData::I().SetSilverCoin(500);  // the stored mirror moves before the SDK's first balance
    Step(10);
    ASSERT_NE(game()->mSilverCoinNum->text(), sdk.GetCurrencyString(500)) << "a count is running";
    sdk.CurrencyUpdate("S", 100);
    EXPECT_EQ(game()->mSilverCoinNum->text(), sdk.GetCurrencyString(100));
    // Long enough for the old count towards 500 to have finished had it still been running, so a
    // late overwrite would be seen.
    Step(60 * 3);
    EXPECT_EQ(game()->mSilverCoinNum->text(), sdk.GetCurrencyString(100))
        << "the count that ran before does not overwrite the balance";
}

}  // namespace

namespace {

class PlayFrameTest : public PlayTest {
protected:
    // Returns null when the screen has no child of that name or the child has no CachedLayer.
    // Callers must check before use.
    engine::ui::CachedLayer* Backdrop() const {
        engine::Transform* t = game()->transform()->Find("backdrop");
        return t ? t->gameObject()->GetComponent<engine::ui::CachedLayer>() : nullptr;
    }
    // The pixels filled in the last frame, measured in screens: 1 means that the screen area was
    // covered once, and layers drawn over each other add up.
    double Fill() const {
        const engine::Vec2 s = app->screenSize();
        return app->renderSystem().lastFrame().pixelsFilled / double(s.x * s.y);
    }
};

TEST_F(PlayFrameTest, TheBackdropIsDrawnOnceWhileTheBoardMovesAndAgainForANewBackground) {
    Boot({.startLevel = 1});
    engine::ui::CachedLayer* backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    Step(120);
    // Kept as the base for the later checks, because the number of renders needed while the level
    // starts is not fixed.
    const int renders = backdrop->cache.renders();
    EXPECT_GE(renders, 1);
    // The bubbles settle and the character breathes over it: the picture stays.
    Step(120);
    EXPECT_EQ(backdrop->cache.renders(), renders);
    const double cached = Fill();
    // Drawn straight, the background, the glass back and the glow are each sent again.
    backdrop->SetEnabled(false);
    Step();
    const double straight = Fill();
    // Without the cache more than half a screen of extra pixels must be filled in a frame. A
    // smaller gain would mean that the cache saves little.
    EXPECT_GT(straight - cached, 0.5) << "cached " << cached << ", straight " << straight;
    backdrop->SetEnabled(true);
    Step(2);
    // Switching the layer on again costs one render. The new background below costs one more,
    // which makes renders + 2 in the end.
    EXPECT_EQ(backdrop->cache.renders(), renders + 1);
    // Another level's background is drawn into it once.
    ASSERT_TRUE(game()->bg);
    game()->bg->SetSprite(engine::Resources::LoadSprite("Sprites/Backgrounds/bg_3"));
    Step(3);
    EXPECT_EQ(backdrop->cache.renders(), renders + 2);
}

}  // namespace
