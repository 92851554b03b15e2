// The four items as a player meets them: free on level 1, behind a rewarded advertisement of the
// desktop bridge on level 2 (played, played with its screen, skipped, failing to load).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/io/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/score_item.h"
#include "game/popups/popups.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/register_features.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/game/play_fixture.h"

namespace {

enum class Item { Bomb, Fresh, Same, All };

std::string ItemName(Item item) {
    switch (item) {
        case Item::Bomb:
            return "Bomb";
        case Item::Fresh:
            return "Fresh";
        case Item::Same:
            return "Same";
        case Item::All:
            return "All";
    }
    return "";
}

class ItemsFlowTest : public PlayTest {
protected:
    void TearDown() override {
        sdk::SDKUIManager::Instance().ResetForTests();
        PlayTest::TearDown();
        sdk::PlatformUtil::SetInstance(nullptr);
    }

    // The game at a level with the SDK root and the desktop advertisement bridge, as the desktop
    // program builds it; waits out the level banner.
    void BootAt(int level) {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = false;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        engine::Audio::ClearLog();
        sdk::SDKUIManager::Instance().ResetForTests();
        sdk::RegisterFeatureComponents();
        sdk::RegisterBoxComponents();
        sdk::InstallFeatureHooks();
        sdk::PlatformUtilDesktopAds::Install();
        sdk::SDKGaming::Create();
        game::BootOptions boot;
        boot.startLevel = level;
        ASSERT_TRUE(game::BootGame(boot));
        Step();
        ASSERT_NE(game(), nullptr);
        ASSERT_EQ(game()->level.level, level);
        ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 300));
        // Let the heap settle so that positions hold still.
        Step(120);
        ASSERT_TRUE(GameManager::I->canHit);
    }

    engine::ui::Button* ButtonOf(Item item) {
        switch (item) {
            case Item::Bomb:
                return game()->btnBomb;
            case Item::Fresh:
                return game()->btnFresh;
            case Item::Same:
                return game()->btnSame;
            case Item::All:
                return game()->btnAll;
        }
        return nullptr;
    }
    // What the player sees at once when an item has run.
    bool ItemRan(Item item) {
        switch (item) {
            case Item::Bomb:
            case Item::Same:
                return game()->icon != nullptr;
            case Item::Fresh:
                return game()->fresh;
            case Item::All:
                return game()->bubbles.empty();
        }
        return false;
    }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioEvent& e : engine::Audio::log())
            n += e.kind != engine::AudioEvent::Kind::Stop && e.clip == clip;
        return n;
    }
    bool Logged(const std::string& part) const {
        for (auto& e : logs)
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }
    // A bubble in the middle of the board (fewest cut off by the walls).
    Bubble* MiddleBubble() {
        Bubble* best = nullptr;
        float bestDistance = 1e9f;
        engine::Vec2 centre{0, 0};
        for (Bubble* b : game()->bubbles) centre = centre + b->transform()->position();
        centre = centre * (1.0f / float(game()->bubbles.size()));
        for (Bubble* b : game()->bubbles) {
            engine::Vec2 p = b->transform()->position();
            float d = std::hypot(p.x - centre.x, p.y - centre.y);
            if (d < bestDistance) bestDistance = d, best = b;
        }
        return best;
    }
    // The score labels flying or the running total: points of the item land in scoreTemp.
    int ScoreAfterLabels() {
        StepUntil([] { return ScoreItem::LiveCount() == 0; }, 600);
        return data().scoreTemp;
    }
    sdk::DesktopAdScreen* AdScreen() {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(ItemsFlowTest, BombOnLevelOneHitsTheBubblesAroundThePointAndGivesTapsBackAfterASecond) {
    BootAt(1);
    const int scoreBefore = data().scoreTemp;
    TapButton(game()->btnBomb);
    ASSERT_NE(game()->icon, nullptr) << "the bomb sits under the finger";
    EXPECT_EQ(game()->type, 1);
    EXPECT_FALSE(GameManager::I->canHit);

    Bubble* target = MiddleBubble();
    const engine::Vec2 at = target->transform()->position();
    std::vector<engine::Ref<Bubble>> near;
    for (Bubble* b : game()->bubbles) {
        engine::Vec2 p = b->transform()->position();
        if (std::hypot(p.x - at.x, p.y - at.y) < 1.5f) near.emplace_back(b);
    }
    ASSERT_FALSE(near.empty());
    const size_t before = game()->bubbles.size();
    const int pops = GameManager::I->eliminateCount;
    PressWorld(at);  // the finger stays down over the hit bubbles for a while
    EXPECT_EQ(game()->icon, nullptr) << "the drop uses the bomb up";
    const size_t hit = before - game()->bubbles.size();
    EXPECT_GE(hit, 1u);
    EXPECT_LE(hit, near.size()) << "only bubbles around the drop point";
    char length[32];
    std::snprintf(length, sizeof length, "%f", 0.2f + 0.04f * float(hit));
    EXPECT_TRUE(Logged(std::string("UIGame: Sounds/bubble5 plays for ") + length + " s"));
    EXPECT_EQ(PlayedCount("Sounds/bomb"), 1);
    // The drop hides the guide mask, which gives taps back at once; the hit bubbles go 0.1 s later.
    EXPECT_TRUE(GameManager::I->canHit);
    std::vector<engine::Ref<Bubble>> gone;
    for (auto& b : near)
        if (b && std::find(game()->bubbles.begin(), game()->bubbles.end(), b.get()) == game()->bubbles.end())
            gone.push_back(b);
    EXPECT_EQ(gone.size(), hit);
    Step(3);
    ReleaseWorld(at);
    for (auto& b : gone) EXPECT_TRUE(b);
    Step(4);
    for (auto& b : gone) EXPECT_FALSE(b);
    EXPECT_EQ(GameManager::I->eliminateCount, pops) << "the release of the dropping press pops nothing";
    EXPECT_EQ(ScoreAfterLabels(), scoreBefore + int(20 * hit));
}

// On a phone the item is aimed with a finger, whose events come from the platform as touches, not
// as the mouse.
TEST_F(ItemsFlowTest, TheBombIsAimedAndDroppedWithAFingerOnAPhone) {
    BootAt(1);
    const engine::Vec2 screen = app->screenSize();
    auto touch = [&](Uint32 type, SDL_FingerID finger, engine::Vec2 world) {
        const engine::Vec2 at = AutoPlayer::ScreenPointOf(world);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / screen.x;
        e.tfinger.y = 1 - at.y / screen.y;
        SDL_PushEvent(&e);
        Step();
    };
    engine::Vec2 corners[4];
    game()->btnBomb->rectTransform()->GetWorldCorners(corners);
    const engine::Vec2 button = (corners[0] + corners[2]) * 0.5f;
    touch(SDL_FINGERDOWN, 4, button);
    touch(SDL_FINGERUP, 4, button);
    ASSERT_NE(game()->icon, nullptr) << "the bomb sits under the finger";

    const engine::Vec2 at = MiddleBubble()->transform()->position();
    const size_t before = game()->bubbles.size();
    touch(SDL_FINGERDOWN, 9, at);
    EXPECT_EQ(game()->icon, nullptr) << "the press of the finger drops the bomb";
    touch(SDL_FINGERUP, 9, at);
    Step(10);
    EXPECT_LT(game()->bubbles.size(), before);
    EXPECT_EQ(PlayedCount("Sounds/bomb"), 1);
}

TEST_F(ItemsFlowTest, BombDroppedWhereNoBubbleIsGivesTapsBackAndRemovesNothing) {
    BootAt(1);
    TapButton(game()->btnBomb);
    ASSERT_NE(game()->icon, nullptr);
    const size_t before = game()->bubbles.size();
    TapButton(game()->lv);  // the level caption, above the board
    EXPECT_EQ(game()->icon, nullptr);
    EXPECT_TRUE(GameManager::I->canHit);
    Step(30);
    EXPECT_EQ(game()->bubbles.size(), before);
    EXPECT_EQ(PlayedCount("Sounds/bomb"), 0);
}

TEST_F(ItemsFlowTest, FreshDealsTheFixedProportionsAndIgnoresASecondPressWithinItsLook) {
    BootAt(1);
    const size_t count = game()->bubbles.size();
    TapButton(game()->btnFresh);
    EXPECT_TRUE(game()->fresh);
    ASSERT_TRUE(game()->level.proportions);
    EXPECT_EQ(*game()->level.proportions, (std::vector<int>{14, 14, 14, 14, 16}));
    for (Bubble* b : game()->bubbles) EXPECT_EQ(b->image->material, game()->material);
    EXPECT_TRUE(GameManager::I->canHit) << "the re-deal leaves taps alone";
    Step(10);  // the colours are dealt 0.1 s after the press
    std::map<int, int> colours;
    for (Bubble* b : game()->bubbles) ++colours[b->id];
    EXPECT_EQ(game()->bubbles.size(), count);
    for (int id = 0; id < 4; ++id) EXPECT_LE(colours[id], 14) << id;
    for (auto [id, n] : colours) EXPECT_LE(id, 4);
    // A second press inside the 0.4 s look does nothing.
    TapButton(game()->btnFresh);
    EXPECT_EQ(PlayedCount("Sounds/change"), 1);
    Step(16);
    EXPECT_FALSE(game()->fresh);
    for (Bubble* b : game()->bubbles) EXPECT_EQ(b->image->material, nullptr);
    TapButton(game()->btnFresh);
    EXPECT_TRUE(game()->fresh) << "pressed again after the look";
    EXPECT_EQ(PlayedCount("Sounds/change"), 2);
}

TEST_F(ItemsFlowTest, SameColourRunsItsLightningThroughTheColourAndRemovesIt) {
    BootAt(1);
    const int scoreBefore = data().scoreTemp;
    TapButton(game()->btnSame);
    ASSERT_NE(game()->icon, nullptr);
    EXPECT_EQ(game()->type, 3);
    Bubble* target = MiddleBubble();
    const int colour = target->id;
    int group = 0;
    for (Bubble* b : game()->bubbles) group += b->id == colour;
    const size_t before = game()->bubbles.size();
    const engine::Vec2 at = target->transform()->position();
    PressWorld(at);
    EXPECT_EQ(game()->icon, nullptr);
    EXPECT_TRUE(game()->stop) << "the move check pauses";
    EXPECT_EQ(game()->bubbles.size(), before - size_t(group));
    EXPECT_FALSE(GameManager::I->canHit);
    if (group > 1) {
        EXPECT_FALSE(game()->lines.empty()) << "the lightning runs";
    }
    Step(2);
    ReleaseWorld(at);
    ASSERT_TRUE(StepUntil([&] { return !game()->stop; }, 60 * 30));
    EXPECT_TRUE(game()->lines.empty());
    EXPECT_TRUE(GameManager::I->canHit);
    for (Bubble* b : game()->bubbles) EXPECT_NE(b->id, colour);
    EXPECT_EQ(PlayedCount("Sounds/lighting"), 1);
    EXPECT_EQ(ScoreAfterLabels(), scoreBefore + 20 * group);
}

TEST_F(ItemsFlowTest, AllClearEmptiesTheBoardOneBubbleAfterAnotherAndGivesTapsBackLate) {
    BootAt(1);
    const int scoreBefore = data().scoreTemp;
    const int n = int(game()->bubbles.size());
    std::vector<engine::Ref<Bubble>> all(game()->bubbles.begin(), game()->bubbles.end());
    TapButton(game()->btnAll);
    EXPECT_TRUE(game()->bubbles.empty());
    EXPECT_FALSE(GameManager::I->canHit);
    char length[32];
    std::snprintf(length, sizeof length, "%f", 0.3f + 0.04f * float(n));
    EXPECT_TRUE(Logged(std::string("UIGame: Sounds/bubble5 plays for ") + length + " s"));
    EXPECT_EQ(PlayedCount("Sounds/allClear"), 1);
    // The last bubble goes 0.02 s x n after the press; taps return after 0.02 x (n + 1) + 1 s.
    const int lastGone = int(std::ceil(0.02 * n * 60)) + 1;
    Step(lastGone);
    for (auto& b : all) EXPECT_FALSE(b) << "every bubble has gone";
    const int tapsBack = int(std::ceil((0.02 * (n + 1) + 1) * 60));
    Step(tapsBack - lastGone - 3);
    EXPECT_FALSE(GameManager::I->canHit);
    Step(5);
    EXPECT_TRUE(GameManager::I->canHit);
    EXPECT_GE(ScoreAfterLabels(), scoreBefore + 20 * n);
}

// A cleared board ends the level as soon as its last bubble is gone: the win panel follows after the
// bonus label's flight and count-in and the level-end delay, with three stars.
TEST_F(ItemsFlowTest, AllClearShowsTheWinPanelWithoutAnIdleBoard) {
    BootAt(1);
    game()->level.score = 1;  // won whatever the table's goal
    const int n = int(game()->bubbles.size());
    TapButton(game()->btnAll);
    int frames = 1;
    auto shown = [] { return UIWin::Instance() && UIWin::Instance()->gameObject()->activeInHierarchy(); };
    for (; frames < 60 * 15 && !shown(); ++frames) Step();
    ASSERT_TRUE(shown()) << "pop " << game()->pop << " score " << data().scoreTemp << " goal "
                         << game()->level.score << " revival "
                         << (UIRevival::Instance() &&
                             UIRevival::Instance()->gameObject()->activeInHierarchy());
    // Last bubble gone, 1 s flight of the 1150 bonus, its count-in at 11 a frame, the 2 s delay.
    const double expected = 0.02 * (n + 1) + 1 + std::ceil(1150 / 11.0) / 60 + game()->gameOverTime;
    EXPECT_NEAR(frames / 60.0, expected, 0.25);
    EXPECT_EQ(game()->remaining, 0);
    int bright = 0;
    for (int i = 1; i <= 3; ++i) {
        engine::Transform* star =
            UIWin::Instance()->transform()->Find("Window/Stars/Star" + std::to_string(i));
        ASSERT_NE(star, nullptr);
        bright += star->gameObject()->GetComponent<engine::ui::Image>()->color.a == 1;
    }
    EXPECT_EQ(bright, 3) << "a cleared board earns every star";
}

// The press that drops an aimed item, held for some frames, pops no group on its release; the next
// press pops as usual.
struct DropCase {
    Item item;
    int holdFrames;
};

class DropPressTest : public ItemsFlowTest, public ::testing::WithParamInterface<DropCase> {
protected:
    // The size of the group a tap on b would pop.
    static int GroupSize(Bubble* b) {
        std::vector<Bubble*> group{b};
        b->ForeachColliders(b->transform(), group);
        return int(group.size());
    }
};

TEST_P(DropPressTest, TheReleaseOfTheDroppingPressPopsNothing) {
    const DropCase c = GetParam();
    BootAt(1);
    TapButton(ButtonOf(c.item));
    ASSERT_NE(game()->icon, nullptr);
    // Dropped beside the board's middle, so that the finger is over a bubble the item leaves.
    Bubble* target = MiddleBubble();
    Bubble* under = nullptr;
    for (Bubble* b : game()->bubbles)
        if (b->id != target->id && GroupSize(b) > 1) {
            under = b;
            break;
        }
    ASSERT_NE(under, nullptr);
    const engine::Vec2 at = under->transform()->position();
    const int pops = GameManager::I->eliminateCount;
    HoldWorld(at, c.holdFrames);
    EXPECT_EQ(game()->icon, nullptr) << "the press dropped the item";
    Step(2);
    EXPECT_EQ(GameManager::I->eliminateCount, pops) << "held " << c.holdFrames << " frames";

    // Taps back: a tap on a group pops it.
    ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit && !UIGame::Instance()->stop; }, 60 * 30));
    Step(30);
    Bubble* next = nullptr;
    for (Bubble* b : game()->bubbles)
        if (GroupSize(b) > 1) {
            next = b;
            break;
        }
    ASSERT_NE(next, nullptr);
    TapBubble(next);
    EXPECT_EQ(GameManager::I->eliminateCount, pops + 1);
}

INSTANTIATE_TEST_SUITE_P(HeldPresses, DropPressTest,
                         ::testing::Values(DropCase{Item::Bomb, 1}, DropCase{Item::Bomb, 3},
                                           DropCase{Item::Bomb, 5}, DropCase{Item::Same, 1},
                                           DropCase{Item::Same, 3}, DropCase{Item::Same, 5}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return ItemName(info.param.item) + "Held" +
                                    std::to_string(info.param.holdFrames);
                         });

// On level 2 every item first plays a rewarded advertisement of the desktop bridge.
class RewardedItemTest : public ItemsFlowTest, public ::testing::WithParamInterface<Item> {};

TEST_P(RewardedItemTest, RunsWhenTheAdvertisementAnswersAtOnce) {
    BootAt(2);
    TapButton(ButtonOf(GetParam()));
    EXPECT_TRUE(Logged("广告播放调用-> adPlacement = "));
    EXPECT_TRUE(ItemRan(GetParam()));
}

TEST_P(RewardedItemTest, WaitsForTheAdvertisementScreenAndRunsWhenItIsClosed) {
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    BootAt(2);
    TapButton(ButtonOf(GetParam()));
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }, 60));
    ASSERT_TRUE(StepUntil([&] { return AdScreen()->finished(); }, 60 * 8));
    EXPECT_FALSE(ItemRan(GetParam())) << "nothing before the advertisement closes";
    AdScreen()->Close();
    Step(2);
    EXPECT_TRUE(ItemRan(GetParam()));
}

TEST_P(RewardedItemTest, SkippedAdvertisementStillRunsTheItemOnClose) {
    // The facade pays on "close", watched to the end or not.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    BootAt(2);
    TapButton(ButtonOf(GetParam()));
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }, 60));
    Step(60);
    ASSERT_FALSE(AdScreen()->finished());
    EXPECT_FALSE(ItemRan(GetParam()));
    EXPECT_EQ(AdScreen()->skipLabel->text(), "Skip (reward kept)") << "the label says what a skip does";
    AdScreen()->Close();
    Step(2);
    EXPECT_TRUE(ItemRan(GetParam()));
}

TEST_P(RewardedItemTest, FailedLoadLeavesTheBoardAsItWas) {
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    BootAt(2);
    const size_t before = game()->bubbles.size();
    TapButton(ButtonOf(GetParam()));
    Step(30);
    EXPECT_FALSE(ItemRan(GetParam()));
    EXPECT_EQ(game()->icon, nullptr) << "no icon";
    EXPECT_EQ(game()->bubbles.size(), before);
    EXPECT_TRUE(GameManager::I->canHit);
    EXPECT_FALSE(game()->fresh);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, RewardedItemTest,
                         ::testing::Values(Item::Bomb, Item::Fresh, Item::Same, Item::All),
                         [](const ::testing::TestParamInfo<Item>& info) { return ItemName(info.param); });

}  // namespace
