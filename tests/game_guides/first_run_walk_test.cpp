// A first launch walks the whole first-run guide by scripted taps: only the spotlit target reacts,
// a tap anywhere else does nothing.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/dev/sdk_popup_closer.h"
#include "game/guides/guide_mask.h"
#include "game/popups/popups.h"
#include "guide_fixture.h"
#include "sdk/core/scene_types.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace {

bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

class FirstRunWalkTest : public GuideTest {
protected:
    /// Waits for the named guide and lets the hole close in.
    void AwaitGuide(const std::string& name, int limit = 60 * 5) {
        ASSERT_TRUE(StepUntil([&] { return Guide() == name; }, limit)) << "guide " << name << " never showed";
        Step(90);
        // A reward box opened by a pop covers the game: the player says no to it first.
        ASSERT_TRUE(StepUntil([] { return !CloseSdkPopups(); }, 60 * 20));
    }
    /// The spotlit target's centre, in world space.
    static engine::Vec2 TargetCentre() {
        engine::Vec2 c[4];
        guides::LiveMask()->target.get()->rectTransform()->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    /// A bubble far from the spotlit one.
    Bubble* FarBubble() {
        engine::Vec2 at = TargetCentre();
        Bubble* far = nullptr;
        float best = -1;
        for (Bubble* b : game()->bubbles) {
            engine::Vec2 p = b->transform()->position();
            float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            if (d > best) best = d, far = b;
        }
        return far;
    }
    /// Taps somewhere other than the target and checks that nothing happened.
    void TapElsewhere(engine::Component* other) {
        size_t bubbles = game() ? game()->bubbles.size() : 0;
        int step = game() ? game()->guideIdx : 0;
        std::string guide = Guide();
        TapButton(other);
        Step(10);
        EXPECT_EQ(Guide(), guide) << "a tap beside the spotlight changes the guide";
        if (game()) {
            EXPECT_EQ(game()->bubbles.size(), bubbles) << "a tap beside the spotlight pops";
            EXPECT_EQ(game()->guideIdx, step);
        }
    }
};

TEST_F(FirstRunWalkTest, FirstLaunchIsLedFromTheMenuThroughTheItemTutorialToLevelTwo) {
    BootAt(540, 960, true);
    ASSERT_TRUE(StepUntil([] { return Shown(UIMain::Instance()); }, 600));

    // The menu: the play button in the spotlight with its words; the settings button is dead.
    AwaitGuide("start");
    EXPECT_EQ(Speech(), "start");
    EXPECT_EQ(PlayerData::I().Guide(), 1);
    EXPECT_NEAR(guides::LiveMask()->current, guides::LiveMask()->diameter, 2.0f) << "the hole closed in";
    TapElsewhere(UIMain::Instance()->setting);
    EXPECT_FALSE(Shown(UISet::Instance())) << "the settings opened under the spotlight";
    TapButton(UIMain::Instance()->play);
    ASSERT_TRUE(StepUntil([this] { return game() != nullptr; }, 60));
    EXPECT_EQ(Guide(), "") << "the menu's spotlight ends with the tap on its target";

    // Level 1: the how-to-play popup holds the board until its button.
    ASSERT_TRUE(StepUntil([] { return Shown(guides::PopupGuide::Instance()); }, 60));
    EXPECT_EQ(PlayerData::I().Guide(), 2);
    Step(120);  // the level banner has gone; the popup's dim still holds the board
    size_t before = game()->bubbles.size();
    Bubble* lowest = game()->bubbles.front();  // below the popup's window
    for (Bubble* b : game()->bubbles)
        if (b->transform()->position().y < lowest->transform()->position().y) lowest = b;
    TapBubble(lowest);
    Step(5);
    EXPECT_EQ(game()->bubbles.size(), before) << "a bubble popped under the guide popup";
    ASSERT_TRUE(Shown(guides::PopupGuide::Instance()));
    ASSERT_NE(guides::PopupGuide::Instance()->OK, nullptr);
    TapButton(guides::PopupGuide::Instance()->OK);
    ASSERT_TRUE(StepUntil([] { return GameManager::I->canHit; }, 60));

    // The first pop offers the bomb.
    TapBubble(AutoPlayer::BestBubble());
    AwaitGuide("btnBomb");
    EXPECT_EQ(Speech(), "btnBomb");
    EXPECT_EQ(game()->guideIdx, 1);
    TapElsewhere(game()->btnFresh);
    EXPECT_FALSE(game()->fresh) << "the fresh item ran under the bomb's spotlight";
    TapElsewhere(FarBubble());
    TapButton(game()->btnBomb);
    AwaitGuide("bombuse");
    EXPECT_EQ(Speech(), "Bomb");
    EXPECT_EQ(game()->guideIdx, 2);
    ASSERT_NE(game()->icon, nullptr) << "the bomb is held";
    EXPECT_EQ(GameManager::I->bubble, guides::LiveMask()->target.get()->gameObject()->GetComponent<Bubble>());
    // A press beside the chosen bubble does not drop the bomb.
    TapElsewhere(FarBubble());
    EXPECT_NE(game()->icon, nullptr) << "the bomb dropped beside its target";
    before = game()->bubbles.size();
    TapWorld(TargetCentre());
    Step(5);
    EXPECT_EQ(game()->icon, nullptr);
    EXPECT_LT(game()->bubbles.size(), before) << "the bomb blasted its target";

    // 1.1 s after the blast: fresh; 1 s after fresh: same.
    AwaitGuide("btnFresh", 90);
    EXPECT_EQ(game()->guideIdx, 3);
    TapElsewhere(game()->btnAll);
    TapButton(game()->btnFresh);
    EXPECT_TRUE(game()->fresh);
    AwaitGuide("btnSame", 90);
    EXPECT_EQ(game()->guideIdx, 4);
    TapButton(game()->btnSame);
    AwaitGuide("sameuse");
    EXPECT_EQ(Speech(), "Same");
    EXPECT_EQ(game()->guideIdx, 5);
    int targetColour = guides::LiveMask()->target.get()->gameObject()->GetComponent<Bubble>()->id;
    TapWorld(TargetCentre());
    AwaitGuide("btnAll", 60 * 10);
    for (Bubble* b : game()->bubbles)
        EXPECT_NE(b->id, targetColour) << "a bubble of the chosen colour is left";
    EXPECT_EQ(game()->guideIdx, 6);
    TapElsewhere(game()->btnBomb);
    EXPECT_EQ(game()->icon, nullptr) << "the bomb was picked up under the clear-all spotlight";
    game()->level.score = 1;  // won however it went, to reach level 2
    TapButton(game()->btnAll);
    Step();
    EXPECT_EQ(game()->guideIdx, 7) << "the tutorial is over";
    EXPECT_EQ(Guide(), "");
    EXPECT_EQ(Speech(), "");

    // Level 2: the friends-prize entrance in the spotlight when it is open, else a log line.
    ASSERT_TRUE(StepUntil([] { return Shown(UIWin::Instance()); }, 60 * 20));
    ASSERT_TRUE(StepUntil([] { return UIWin::Instance()->nextBtn != nullptr; }, 10));
    // The slot machine opens over a won level; the player closes it before the next one.
    StepUntil([] { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Slot); }, 120);
    sdk::SDKUIManager::Instance().DestroyView(sdk::SceneType::Slot);
    Step(60);
    TapButton(UIWin::Instance()->nextBtn);
    ASSERT_TRUE(StepUntil([this] { return game() && game()->level.level == 2; }, 120));
    Step(2);
    EXPECT_EQ(PlayerData::I().Guide(), 3);
    if (game()->invitationAdEntrance && game()->invitationAdEntrance->activeInHierarchy()) {
        AwaitGuide("friends");
        EXPECT_EQ(Speech(), "friends");
    } else {
        EXPECT_TRUE(Logged("FirstRunGuide: the level 2 step ends"));
        EXPECT_EQ(Guide(), "");
    }
    EXPECT_EQ(game()->guideIdx, 0) << "the item tutorial belongs to level 1";
}

}  // namespace
