// The achievement bar on a logged-in SDK: stored progress is wrapped or repaired, a pop that reaches
// a box lets the fill creep onto it and claims it once through the settlement, and closing the
// fourth box's settlement empties the bar and refills it to the overflow.
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/achievement/ui_archivement.h"
#include "game/records/player_data.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

class AchievementBarTest : public BoxesTest {
protected:
    // A bar like the play screen's, built with the stored progress given.
    UIArchivement* Bar(int stored) {
        PlayerData::I().SetAchieveStep(stored);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("UIAchievement");
        go->SetActive(false);
        go->transform()->SetParent(canvas->transform());
        auto* bar = go->AddComponent<UIArchivement>();
        engine::GameObject* fill = engine::GameObject::Create("fill");
        fill->transform()->SetParent(go->transform());
        bar->fill = fill->AddComponent<engine::ui::Image>();
        bar->fill->fillAmount = 0;
        bar->boxSprite = engine::Resources::LoadSprite("Sprites/Rewards/ach_box_closed");
        bar->boxOpenedSprite = engine::Resources::LoadSprite("Sprites/Rewards/ach_box_open");
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* box = engine::GameObject::Create("box" + std::to_string(i));
            box->transform()->SetParent(go->transform());
            bar->images[size_t(i)] = box->AddComponent<engine::ui::Image>();
        }
        go->SetActive(true);
        return bar;
    }
    std::vector<bool> Opened(const UIArchivement* bar) {
        return std::vector<bool>(bar->stepsOpened.begin(), bar->stepsOpened.end());
    }
    int Claims() const { return CountLogged("/api/game/achievement/finished"); }
    void CloseSettlement() {
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
        Step(1);
    }
};

TEST_F(AchievementBarTest, StoredProgressIsWrappedOrRepaired) {
    struct Case {
        int stored, kept;
        std::vector<bool> opened;
    };
    const std::vector<Case> cases = {
        {137, 37, {true, false, false, false}},
        {-40, 0, {false, false, false, false}},
        {2000000000, 0, {false, false, false, false}},
        {75, 75, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        UIArchivement* bar = Bar(c.stored);
        EXPECT_EQ(PlayerData::I().AchieveStep(), c.kept) << c.stored;
        EXPECT_NEAR(bar->fill->fillAmount, c.kept / 100.0f, 1e-6) << c.stored;
        EXPECT_EQ(Opened(bar), c.opened) << c.stored;
        EXPECT_EQ(bar->images[0]->sprite(), c.opened[0] ? bar->boxOpenedSprite : bar->boxSprite);
        engine::Destroy(bar->gameObject());
        Step(1);
    }
    EXPECT_TRUE(Logged("stored progress -40 repaired to 0"));
}

TEST_F(AchievementBarTest, APopReachingABoxClaimsItOnceThroughTheSettlement) {
    Login();
    UIArchivement* bar = Bar(24);
    Step(2);
    bar->Add(1);
    bar->Add(1);  // a second pop while the first claim waits pays nothing more
    // The fill creeps to the box at 25 % and stops there.
    Step(30);
    EXPECT_NEAR(bar->fill->fillAmount, 0.25f, 1e-6);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 200)) << LogText();
    EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::Achievement);
    EXPECT_EQ(Opened(bar), (std::vector<bool>{true, false, false, false}));
    Step(120);
    EXPECT_EQ(Claims(), 1);
    CloseSettlement();
    Step(120);
    EXPECT_EQ(Claims(), 1) << "each box is paid once";
}

TEST_F(AchievementBarTest, AHiddenBarTakesNoProgressFromClosedGames) {
    Login();
    UIArchivement* bar = Bar(24);
    Step(2);
    bar->gameObject()->SetActive(false);  // the configuration closes the feature
    bar->OnRewardViewClosed(SceneType::Slot);
    Step(120);
    EXPECT_EQ(PlayerData::I().AchieveStep(), 24);
    EXPECT_EQ(Claims(), 0);
    bar->gameObject()->SetActive(true);
    bar->OnRewardViewClosed(SceneType::Slot);
    EXPECT_EQ(PlayerData::I().AchieveStep(), 29);
}

TEST_F(AchievementBarTest, TheFourthBoxWrapsTheBarKeepingTheOverflow) {
    Login();
    UIArchivement* bar = Bar(75);
    Step(2);
    bar->Add(30);  // 105: the fourth box and 5 % beyond
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 600)) << LogText();
    EXPECT_TRUE(bar->fBig);
    CloseSettlement();
    // One second after the settlement closes the bar empties and refills to the overflow.
    Step(62);
    EXPECT_EQ(PlayerData::I().AchieveStep(), 5);
    EXPECT_EQ(Opened(bar), (std::vector<bool>{false, false, false, false}));
    Step(120);
    EXPECT_NEAR(bar->fill->fillAmount, 0.05f, 1e-6);
    EXPECT_EQ(Claims(), 1);
}

}  // namespace
}  // namespace boxes_test
