// The guides' parts one by one: the speech bubble on screen at three window sizes, the spotlight's
// hole, a guide whose target goes away, the first-run steps of levels 2 to 4, the item guides'
// target choice and damaged stored progress.
#include <climits>

#include "engine/core/math.h"
#include "engine/io/settings.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/guides/item_tutorial.h"
#include "guide_fixture.h"

namespace {

// ---- The speech bubble stays on screen -------------------------------------------------------

struct WindowSize {
    // Window size handed to BootAt, which copies it unchanged into the application options.
    int width, height;
};

// Adds only the window size parameter to GuideTest, so each size runs with its own SetUp, app and
// TearDown.
class SpeechBubbleSizeTest : public GuideTest, public ::testing::WithParamInterface<WindowSize> {};

// Pairs every bubble name with every target, not just the pairs the game uses, so placement is
// checked at its extremes. With nine fixed targets and ten names that makes at least 90 placements
// for each window size, and each entrance found below adds ten more.
TEST_P(SpeechBubbleSizeTest, EveryBubbleAtEveryTargetStaysInsideTheCanvasAndOffItsTarget) {
    BootAt(GetParam().width, GetParam().height, false);
    ASSERT_NE(game(), nullptr);
    Step(2);
    engine::Transform* top = game()->transform()->Find("top");
    ASSERT_NE(top, nullptr);
    // Targets in every corner and edge of the play screen, and the item buttons along the bottom.
    std::vector<engine::Transform*> targets = {game()->btnBomb->transform(),
                                               game()->btnFresh->transform(),
                                               game()->btnSame->transform(),
                                               game()->btnAll->transform(),
                                               game()->btnPause->transform(),
                                               game()->mSilverCoinNum->transform()->parent(),
                                               game()->mGoldCoinNum->transform()->parent()};
    // These entrances may be absent from the screen, so a path that finds nothing is skipped
    // instead of failing the test.
    for (const char* path : {"top/InvitationAdEntrance", "top/DailyTaskEntrance", "top/ScratchCardEntrance"})
        if (engine::Transform* t = game()->transform()->Find(path)) targets.push_back(t);
    targets.push_back(game()->bubbles.front()->transform());
    targets.push_back(game()->bubbles.back()->transform());
    const char* names[] = {"start", "friends",  "coin",    "cash", "btnBomb",
                           "Bomb",  "btnFresh", "btnSame", "Same", "btnAll"};
    for (engine::Transform* target : targets)
        for (const char* name : names) {
            // A false return means no bubble was placed. The test stops there, because the
            // rectangles read next would say nothing about this pair.
            ASSERT_TRUE(guides::ShowPopupBubble(name, target)) << name;
            engine::Rect bubble, canvas;
            ASSERT_TRUE(guides::PopupBubbleRects(bubble, canvas));
            SCOPED_TRACE(std::string(name) + " at " + target->gameObject()->name());
            // All four edges are compared in the same canvas space, and touching an edge still
            // counts as inside.
            EXPECT_GE(bubble.x, canvas.x);
            EXPECT_LE(bubble.xMax(), canvas.xMax());
            EXPECT_GE(bubble.y, canvas.y);
            EXPECT_LE(bubble.yMax(), canvas.yMax());
            // The words never hide what they point at.
            auto* space = target->gameObject()
                              ->GetComponentInParent<engine::ui::Canvas>()
                              ->rootCanvas()
                              ->rectTransform();
            // The target's world position is converted into the root canvas's local space before
            // the comparison. Only this one point must stay clear of the bubble; the bubble may
            // still overlap the outer part of a large target.
            EXPECT_FALSE(bubble.Contains(space->InverseTransformPoint(target->position())));
        }
    guides::HidePopupBubble();
    EXPECT_EQ(Speech(), "");
}

// The first two sizes share the 9:16 shape at different scales, while 600x800 is 3:4 and so
// changes the room beside and above the targets.
INSTANTIATE_TEST_SUITE_P(Windows, SpeechBubbleSizeTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920},
                                           WindowSize{600, 800}),
                         [](const auto& info) {
                             // The generated name may hold only letters, digits and underscores,
                             // hence a plain "x" between the numbers, as in "540x960".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// ---- The spotlight ----------------------------------------------------------------------------

TEST_F(GuideTest, TheHoleOpensOverTheCanvasAndClosesSmoothlyOnItsTargetAndOpensAgainForTheNext) {
    BootAt(540, 960, false);
    Step(100);  // the banner is gone
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    ASSERT_NE(overlay, nullptr);
    overlay->ShowGuideMask(game()->btnBomb->gameObject(), "btnBomb", 0);
    Step(2);
    guides::GuideMask* mask = guides::LiveMask();
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(Guide(), "btnBomb");
    engine::Rect r = game()->btnBomb->rectTransform()->rect();
    engine::Vec2 size{r.width, r.height};
    // The value to reach is the distance from the target's centre to its corner: a 60 by 80 button
    // has a diagonal of 100, so 50 is expected. A smaller hole would cut off the corners.
    EXPECT_NEAR(mask->diameter, std::hypot(size.x, size.y) / 2, 1.0f) << "half the target's diagonal";
    EXPECT_GT(mask->current, 1000) << "the hole starts as wide as the canvas corners";
    float last = mask->current;
    // Checking each frame, and not only the last, catches a hole that jumps or swings wider on its
    // way in. The 1e-3 slack only absorbs float rounding.
    for (int i = 0; i < 90; ++i) {
        Step();
        EXPECT_LE(mask->current, last + 1e-3f) << "frame " << i;
        last = mask->current;
    }
    EXPECT_NEAR(mask->current, mask->diameter, 2.0f) << "closed in within a second and a half";
    // Board taps are off for as long as a guide is up; the end of this test checks that hiding the
    // mask turns them on again.
    EXPECT_FALSE(GameManager::I->canHit);
    // The next target: the hole opens again to the corners.
    overlay->ShowGuideMask(game()->btnAll->gameObject(), "btnAll", 0);
    // No hide comes between the two guides, and the mask pointer fetched for the first one is
    // still read here, so the test relies on one mask object being retargeted.
    Step(2);
    EXPECT_GT(mask->current, 1000);
    EXPECT_GT(mask->centre().x, 0) << "centred on the right-hand button";
    // A target that moves (a bubble still settling) takes the hole along.
    Bubble* b = game()->bubbles.front();
    overlay->ShowGuideMask(b->gameObject(), "bombuse", 0);
    Step(2);
    engine::Vec2 before = mask->centre();
    // A kinematic body ignores gravity and collisions, so the physics step cannot pull the bubble
    // away from the position set next.
    if (b->body) b->body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    b->transform()->SetPosition(b->transform()->position() + engine::Vec2{1, 0});
    Step(2);
    // The shift is one world unit but the centre is measured in canvas units, where the same
    // distance comes to more than 50.
    EXPECT_GT(mask->centre().x, before.x + 50) << "the hole stayed behind its target";
    overlay->HideGuideMask();
    Step();
    EXPECT_TRUE(GameManager::I->canHit);
    EXPECT_EQ(Speech(), "");
}

// ---- A guide never traps the player -----------------------------------------------------------

TEST_F(GuideTest, AGuideWhoseTargetIsHiddenOrGoneEndsWithALogLine) {
    BootAt(540, 960, false);
    Step(100);
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    ASSERT_NE(overlay, nullptr);
    // Each way of losing the target is a lambda without captures, so it converts to a plain
    // function pointer. The word in "how" is also the ending expected in the log line.
    struct Case {
        const char* how;
        void (*lose)(engine::GameObject*);
    } cases[] = {{"hidden", [](engine::GameObject* go) { go->SetActive(false); }},
                 {"gone", [](engine::GameObject* go) { engine::Destroy(go); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Fetched anew in each round, because the previous round's bubble has left the list.
        Bubble* b = game()->bubbles.back();
        overlay->ShowGuideMask(b->gameObject(), "bombuse", 0);
        Step(3);
        ASSERT_EQ(Guide(), "bombuse");
        // Proves that taps were really off, so the later check that they are on shows the guide's
        // end restored them.
        ASSERT_FALSE(GameManager::I->canHit);
        c.lose(b->gameObject());
        // The board's list must not keep a pointer to a lost bubble. The erase compares pointer
        // values only and never reads through b, which matters in the "gone" case.
        std::erase(game()->bubbles, b);
        Step(3);
        EXPECT_EQ(Guide(), "") << "the step did not end";
        EXPECT_TRUE(GameManager::I->canHit) << "taps stay off";
        EXPECT_TRUE(Logged(std::string("GuideMask: guide \"bombuse\" ends: its target is ") + c.how));
    }
    // An item guide whose button is hidden is passed over.
    game()->btnBomb->gameObject()->SetActive(false);
    // Step 0 is the bomb button's. Though nothing is shown, guideIdx still moves to 1, so a hidden
    // button cannot hold up the tutorial.
    guides::ShowItemGuid(*game(), 0);
    Step(2);
    EXPECT_EQ(Guide(), "");
    EXPECT_EQ(game()->guideIdx, 1);
    EXPECT_TRUE(Logged("ItemGuide: the btnBomb button is hidden; its step ends"));
    EXPECT_TRUE(GameManager::I->canHit);
}

// ---- The first-run steps of the later levels --------------------------------------------------

TEST_F(GuideTest, LaterLevelsTakeTheirStepOnlyAtTheirTurnAndAdvanceEvenWithoutATarget) {
    // A step is taken only when the stored number equals the level, and then the number rises by
    // one: 2 at level 2 becomes 3, while 2 at level 3 stays 2.
    struct Case {
        int stored, level, after;
    } cases[] = {
        {2, 2, 3},  // the friends prize (its entrance shut without a login: a log line)
        {3, 3, 4},  // the daily-task guide
        {4, 4, 5},  // the rate guide
        {2, 3, 2},  // not this step's level: nothing
        {5, 2, 5},  // done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " at level " + std::to_string(c.level));
        // The running app is stopped before the progress is changed, so the new value is met by a
        // fresh boot and not by a game already in play.
        StopApp();
        PlayerData::I().SetGuide(c.stored);
        // Without this, a line logged in an earlier round could satisfy this round's check.
        logs.clear();
        BootAt(540, 960, false, c.level);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->level.level, c.level);
        EXPECT_EQ(PlayerData::I().Guide(), c.after);
        EXPECT_EQ(Guide(), "");
        if (c.stored == 2 && c.level == 2) {
            EXPECT_TRUE(Logged("FirstRunGuide: the level 2 step ends"));
        }
        if (c.stored == 3 && c.level == 3) {
            EXPECT_TRUE(Logged("FirstRunGuide: the level 3 step ends"));
        }
    }
}

// ---- Item guide targets -----------------------------------------------------------------------

TEST(ItemGuideTargetTest, TargetsFollowTheBoardSize) {
    // Builds a row of n x positions, all 0 except the one at index hit; an index past the end
    // leaves them all at 0.
    auto xs = [](size_t n, size_t hit, float x) {
        std::vector<float> v(n, 0.0f);
        if (hit < n) v[hit] = x;
        return v;
    };
    // The expected indices show that position in the list counts as well as x. With 45 bubbles,
    // one at -300 is chosen at index 35 but ignored at 41, where the choice falls back to 30. With
    // 60, the bomb takes 260 at index 33 but ignores it at 50 and falls back to 45.
    struct Case {
        const char* what;
        std::vector<float> board;
        size_t bomb, same;
    } cases[] = {
        {"15 bubbles: the first for both", xs(15, 3, 300), 0, 0},
        {"30 bubbles, none far left", xs(30, 12, 300), 13, 10},
        {"30 bubbles, one far left", xs(30, 15, -250), 13, 15},
        {"45 bubbles, far left at 35", xs(45, 35, -300), 13, 35},
        {"45 bubbles, none far left in 30..39", xs(45, 41, -300), 13, 30},
        {"60 bubbles, far right at 33", xs(60, 33, 260), 33, 30},
        {"60 bubbles, none far right", xs(60, 50, 260), 45, 30},
        {"empty", {}, 0, 0},
    };
    // An empty board also yields 0, which is no valid index there, so a caller has to check for
    // bubbles before using the result.
    for (const Case& c : cases) {
        EXPECT_EQ(guides::ChooseBombTarget(c.board), c.bomb) << c.what;
        EXPECT_EQ(guides::ChooseSameTarget(c.board), c.same) << c.what;
    }
    EXPECT_EQ(guides::SmoothDamp(10, 0, *std::make_unique<float>(0), 0.3f, 0), 10) << "no time, no move";
}

// ---- Damaged stored progress ------------------------------------------------------------------

TEST_F(GuideTest, StoredGuideProgressOutsideItsRangeIsRepairedWithALogLine) {
    // The valid range is 0 to 5: anything below becomes 0 and anything above becomes 5. Both ends
    // and the first value past the top are included, and values in range must pass without a log
    // line.
    struct Case {
        int stored, repaired;
        bool logged;
    } cases[] = {{-3, 0, true}, {INT_MIN, 0, true}, {99999999, 5, true}, {INT_MAX, 5, true},
                 {6, 5, true},  {0, 0, false},      {3, 3, false},       {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        logs.clear();
        // Written straight to the settings store, so the bad number reaches Load as a damaged file
        // would deliver it.
        engine::Settings::SetInt(PlayerData::GuideKey, c.stored);
        PlayerData::I().Load();
        EXPECT_EQ(PlayerData::I().Guide(), c.repaired);
        // The default of -100 matches no expected value, so a missing key cannot pass for a
        // repaired one.
        EXPECT_EQ(engine::Settings::GetInt(PlayerData::GuideKey, -100), c.repaired)
            << "the store keeps the damage";
        EXPECT_EQ(Logged("PlayerData: stored guide step " + std::to_string(c.stored)), c.logged);
    }
    // A first launch with a damaged store still starts the guide at the menu.
    engine::Settings::SetInt(PlayerData::GuideKey, -7);
    PlayerData::I().Load();
    BootAt(540, 960, true);
    ASSERT_TRUE(StepUntil(
        [] { return UIMain::Instance() && UIMain::Instance()->gameObject()->activeInHierarchy(); }, 600));
    ASSERT_TRUE(StepUntil([] { return Guide() == "start"; }, 60));
    // The step is already 1 while the spotlight is up, before the play button has been tapped.
    EXPECT_EQ(PlayerData::I().Guide(), 1);
}

}  // namespace

namespace {

// ---- The item tutorial once completed ---------------------------------------------------------

TEST_F(GuideTest, TheItemTutorialOffersTheBombOnTheFirstLevelUntilItWasOnceCompleted) {
    // The bomb is offered only when both conditions hold: the tutorial is not yet completed and
    // the level is 1. The other two rows each break one of them.
    struct Case {
        bool done;
        int level;
        bool offered;
    } cases[] = {{false, 1, true}, {true, 1, false}, {false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.done ? "completed" : "new") + " at level " + std::to_string(c.level));
        StopApp();
        // Set before the boot, so the game starts with the flag already in the store.
        engine::Settings::SetInt(guides::kItemTutorialDoneKey, c.done ? 1 : 0);
        BootAt(540, 960, false, c.level);
        // A tap made while the board is still blocked would pop nothing, and the two rows that
        // expect no offer would then pass without testing anything.
        ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 200));
        TapBubble(AutoPlayer::BestBubble());
        Step(3);
        EXPECT_EQ(Guide() == "btnBomb", c.offered);
        // The index moves to 1 as soon as the bomb is offered, before its button is tapped, and
        // stays at 0 when the tutorial does not start.
        EXPECT_EQ(game()->guideIdx, c.offered ? 1 : 0);
    }
}

}  // namespace
