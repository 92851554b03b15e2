// The facade's achievement doors against the sandbox: the next box index follows the claims, a
// claim pays once through the settlement and moves the balance; bad threshold lists are refused.
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/features/achievement/achievement_model.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

class AchievementRequestsTest : public BoxesTest {
protected:
    // Starts from -1 and steps the app until the callback delivers an index of 0 or more. A
    // missing or negative answer therefore fails the wait here and is handed back to the caller as
    // a value that matches no box.
    int NextBox() {
        int next = -1;
        SinOSManager::Instance().GetAchieveData([&](int idx) { next = idx; });
        EXPECT_TRUE(StepUntil([&] { return next >= 0; })) << LogText();
        return next;
    }
};

TEST_F(AchievementRequestsTest, EachClaimPaysOnceAndMovesTheNextBox) {
    Login();
    EXPECT_EQ(NextBox(), 0);
    for (int box = 1; box <= 5; ++box) {
        bool done = false;
        // Cleared for each claim, so a non-empty list further down can only come from this round's
        // payment.
        balances.clear();
        SinOSManager::Instance().ShowAchieveReward([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; })) << LogText();
        ASSERT_NE(ShownView(SceneType::Settlement), nullptr) << LogText();
        EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::Achievement);
        ASSERT_TRUE(sdk::SettlementModel::data && sdk::SettlementModel::data->award);
        EXPECT_GT(sdk::SettlementModel::data->award->amount, 0);
        EXPECT_FALSE(balances.empty()) << "the claim moves the balance";
        // The settlement has to go before the next round, or its ShownView check would be met by
        // the view of the previous claim.
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
        Step(2);
        // Claims 1, 2 and 3 lead to boxes 1, 2 and 3; claim 4 gives 4 % 4 = 0 and claim 5 gives 1,
        // so the loop runs one claim past the wrap.
        EXPECT_EQ(NextBox(), box % 4) << "four boxes, then the bar wraps";
    }
}

TEST(AchievementRecord, TheNextBoxNeedsAscendingThresholds) {
    struct Case {
        std::vector<int> scores;
        int claims, next;
    };
    // Six claims over four thresholds give 6 % 4 = 2. Refused with -1 are a negative claim count,
    // an empty list, a descending pair, an equal pair, a first threshold of 0 and a last one of
    // 1000, even though that last list is ascending.
    const std::vector<Case> cases = {
        {{25, 50, 75, 100}, 0, 0},   {{25, 50, 75, 100}, 6, 2},
        {{25, 50, 75, 100}, -3, -1}, {{}, 0, -1},
        {{50, 25, 75, 100}, 0, -1},  {{25, 25, 75, 100}, 0, -1},
        {{0, 50, 75, 100}, 1, -1},   {{25, 50, 75, 1000}, 1, -1},
    };
    for (const Case& c : cases) {
        HVData_Achievement data;
        data.config.scores = c.scores;
        data.ads = sdk::HVAds{};
        data.ads->currentLevel = c.claims;
        std::string error;
        EXPECT_EQ(AchievementModel::NextBox(data, error), c.next) << c.claims;
        // The error text and the index must agree: a usable index leaves the text empty, and -1
        // comes with a reason.
        EXPECT_EQ(error.empty(), c.next >= 0) << error;
    }
}

}  // namespace
}  // namespace boxes_test
