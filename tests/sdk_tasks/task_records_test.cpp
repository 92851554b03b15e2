// The daily task's and the envelope's records as the server sends them, malformed ones included,
// and the bar and tier rules the daily task view draws by.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/social/daily_task/daily_task_data.h"
#include "sdk/social/novice_task/novice_task_data.h"

namespace {

using nlohmann::json;
using sdk::WithdrawAmount;

// Each amount becomes a tier with status 0, numbered from 1 in the order given: Tiers({1, 5})
// yields ids 1 and 2.
std::vector<WithdrawAmount> Tiers(std::initializer_list<double> amounts) {
    std::vector<WithdrawAmount> out;
    int id = 1;
    for (double a : amounts) out.push_back({a, id++, 0});
    return out;
}

// Each of n tiers owns 1/n of the bar, and the total moves linearly inside the share it has
// reached, however unequal the amounts are. With the single tier 2 and a total of 1 the fill is
// 1/2 of the whole bar. No tiers must give 0 rather than a division by zero, and a total past the
// last tier stays capped at 1.
TEST(DailyTaskBar, FillAndWithdrawableTiers) {
    struct Case {
        std::vector<double> tiers;
        double total;
        double fill;
        std::vector<int> status;
    };
    const Case cases[] = {
        {{1, 5, 10}, 3, 0.5, {1, 0, 0}},        // 1/3 + (3 - 1) / (5 - 1) x 1/3
        {{1, 5, 10}, 5, 2.0 / 3.0, {1, 1, 0}},  // exactly a tier: it can be withdrawn
        {{1, 5, 10}, 25, 1.0, {1, 1, 1}},       // above the last tier
        {{1, 5, 10}, 0, 0.0, {0, 0, 0}},       {{2}, 1, 0.5, {0}}, {{}, 3, 0.0, {}},
    };
    for (const Case& c : cases) {
        std::vector<WithdrawAmount> tiers;
        for (double a : c.tiers) tiers.push_back({a, 0, 0});
        // A tolerance is needed because thirds have no exact binary form, so sums such as 1/3 +
        // 1/6 may miss 0.5 in the last bits.
        EXPECT_NEAR(sdk::social::BarFill(tiers, c.total), c.fill, 1e-9) << c.total;
        // Statuses are written in place on the same vector. Reaching a tier is inclusive: a total
        // of 5 turns tiers 1 and 5 to status 1 and leaves 10 at 0.
        sdk::social::MarkReachedTiers(tiers, c.total);
        std::vector<int> status;
        for (const auto& t : tiers) status.push_back(t.status);
        EXPECT_EQ(status, c.status) << c.total;
    }
}

// Status 2 means already withdrawn and must outrank the comparison with the total. Here 6 covers
// both amounts, yet only the tier of 5 moves from 0 to 1; overwriting the 2 would offer the same
// money again.
TEST(DailyTaskBar, WithdrawnTierStaysWithdrawn) {
    auto tiers = Tiers({1, 5});
    tiers[0].status = 2;
    sdk::social::MarkReachedTiers(tiers, 6);
    EXPECT_EQ(tiers[0].status, 2);
    EXPECT_EQ(tiers[1].status, 1);
}

// The taked flag is decided first, so 0 of 5 levels with taked 1 is still Finished. Otherwise
// reaching or passing the level count makes the task Claimable. A task with 0 levels is the
// exception: 0 of 0 stays InProgress, so an empty record offers no reward.
TEST(DailyTaskTask, StateFollowsServerProgress) {
    struct Case {
        int levels, current, taked;
        sdk::social::TaskState state;
    };
    const Case cases[] = {
        {5, 2, 0, sdk::social::TaskState::InProgress}, {5, 5, 0, sdk::social::TaskState::Claimable},
        {5, 7, 0, sdk::social::TaskState::Claimable},  {5, 5, 1, sdk::social::TaskState::Finished},
        {5, 0, 1, sdk::social::TaskState::Finished},   {0, 0, 0, sdk::social::TaskState::InProgress},
    };
    for (const Case& c : cases) {
        sdk::social::TaskInfo t;
        t.levels = c.levels;
        t.currentLevel = c.current;
        t.taked = c.taked;
        EXPECT_EQ(sdk::social::StateOf(t), c.state) << c.levels << "/" << c.current << "/" << c.taked;
    }
}

// The total arrives as the text "3.5" and must be read as a number, while the tiers arrive in the
// order 10, 1, 5.
TEST(DailyTaskRecord, ReadsTheServersAnswer) {
    const json data =
        json::parse(R"({"days": 7, "remainDays": 6, "totalScore": "3.5", "withdrawType": "PayPal",
        "withdrawTypeIcon": "", "tasks": [{"gameCode": "LuckyScratch", "title": "Scratch 3 cards", "levels": 3,
        "currentLevel": 1, "amount": 0.3, "taked": 0}],
        "withdrawAmounts": [{"amount": 10, "id": 3, "status": 0}, {"amount": 1, "id": 1, "status": 2},
                            {"amount": 5, "id": 2, "status": 0}]})");
    sdk::social::HVData_DailyTask record;
    std::string error;
    ASSERT_TRUE(sdk::social::ReadDailyTask(&data, record, &error)) << error;
    EXPECT_EQ(record.remainDays, 6);
    EXPECT_DOUBLE_EQ(record.totalScore, 3.5);
    // The size is asserted, not merely expected, because the lines below index into the vector.
    ASSERT_EQ(record.tasks.size(), 1u);
    EXPECT_EQ(record.tasks[0].gameCode, "LuckyScratch");
    EXPECT_EQ(record.tasks[0].currentLevel, 1);
    ASSERT_EQ(record.withdrawAmounts.size(), 3u);
    // Out of order from the server: the bar needs them ascending, ids and states travel along.
    EXPECT_EQ(record.withdrawAmounts[0].id, 1);
    EXPECT_EQ(record.withdrawAmounts[0].status, 2);
    EXPECT_EQ(record.withdrawAmounts[2].id, 3);
}

// Absent, null and empty-text fields count as zero or an empty list, and negative numbers are
// raised to 0. Progress above the level count is kept as sent, 9 of 5, since the state rule
// accepts it. Text that is no number, an object in place of a list, a number too large for an int
// such as 1e22, or a root that is no object rejects the whole answer.
TEST(DailyTaskRecord, OddAnswers) {
    struct Case {
        const char* data;
        bool ok;
        int tasks, tiers, remainDays, levels, current;
        double total;
    };
    // The numbers after the flag follow the struct's order: tasks, tiers, remainDays, levels,
    // current, total. In rejected rows they are only fillers and are not compared.
    const Case cases[] = {
        {R"({})", true, 0, 0, 0, 0, 0, 0},
        {R"({"tasks": null, "withdrawAmounts": null, "totalScore": ""})", true, 0, 0, 0, 0, 0, 0},
        {R"({"remainDays": -2, "totalScore": -4, "tasks": [{"levels": -3, "currentLevel": -1}]})", true, 1, 0,
         0, 0, 0, 0},
        {R"({"totalScore": 2, "tasks": [{"levels": 5, "currentLevel": 9}]})", true, 1, 0, 0, 5, 9, 2},
        {R"({"totalScore": "lots"})", false, 0, 0, 0, 0, 0, 0},
        {R"({"tasks": {"gameCode": "login"}})", false, 0, 0, 0, 0, 0, 0},
        {R"({"tasks": [{"levels": "five"}]})", false, 0, 0, 0, 0, 0, 0},
        {R"({"remainDays": 1e22})", false, 0, 0, 0, 0, 0, 0},
        {R"([1, 2])", false, 0, 0, 0, 0, 0, 0},
        {R"(null)", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const json data = json::parse(c.data);
        sdk::social::HVData_DailyTask record;
        // The marker also tests success: {} expects 0 days, so a good read has to replace the old
        // value even when the field is absent.
        record.remainDays = 42;  // a failed read leaves the record as it was
        std::string error;
        ASSERT_EQ(sdk::social::ReadDailyTask(&data, record, &error), c.ok) << c.data << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.data;
            EXPECT_EQ(record.remainDays, 42) << c.data;
            continue;
        }
        EXPECT_EQ(int(record.tasks.size()), c.tasks) << c.data;
        EXPECT_EQ(int(record.withdrawAmounts.size()), c.tiers) << c.data;
        EXPECT_EQ(record.remainDays, c.remainDays) << c.data;
        EXPECT_DOUBLE_EQ(record.totalScore, c.total) << c.data;
        // Levels are compared only when a task was read, as the rows without tasks have no element
        // to look at.
        if (!record.tasks.empty()) {
            EXPECT_EQ(record.tasks[0].levels, c.levels) << c.data;
            EXPECT_EQ(record.tasks[0].currentLevel, c.current) << c.data;
        }
    }
    // A null answer is refused like a malformed one. The error argument is left out here, so the
    // reader must also cope with a caller that wants no message.
    EXPECT_FALSE(sdk::social::ReadDailyTask(nullptr, *std::make_unique<sdk::social::HVData_DailyTask>()));
}

// The icon depends on the exact code sent by the server, and a code without an icon gives an empty
// name instead of a default picture.
TEST(DailyTaskIcons, ByGameCode) {
    EXPECT_EQ(sdk::social::TaskIconSprite("LuckyScratch"), "scratch_card_entrance");
    EXPECT_EQ(sdk::social::TaskIconSprite("Openbox__popup"), "box1");
    EXPECT_EQ(sdk::social::TaskIconSprite("login"), "daily_task_entrance");
    EXPECT_EQ(sdk::social::TaskIconSprite("Dominoes"), "");
}

// Cash must be present and above 0, as a number or as text that is numeric from end to end:
// "7,500" is refused, not cut to 7. A wrongly typed video field also rejects the record, even
// beside a valid cash of 1.
TEST(NewUserAmountRecord, ReadsCashAsNumberOrText) {
    struct Case {
        const char* data;
        bool ok;
        double cash;
    };
    const Case cases[] = {
        {R"({"cash": 0.5, "currency": "USD", "withdrawType": "PayPal", "video": 1})", true, 0.5},
        {R"({"cash": "7500", "currency": "IDR"})", true, 7500},
        {R"({"cash": "7,500"})", false, 0},
        {R"({"cash": ""})", false, 0},
        {R"({"cash": 0})", false, 0},
        {R"({"cash": -1})", false, 0},
        {R"({})", false, 0},
        {R"({"cash": 1, "video": "yes"})", false, 0},
        {R"("cash")", false, 0},
    };
    for (const Case& c : cases) {
        const json data = json::parse(c.data);
        sdk::social::LumoNewUserAmount record;
        std::string error;
        ASSERT_EQ(sdk::social::ReadNewUserAmount(&data, record, &error), c.ok) << c.data << " " << error;
        // Rejected rows need a message but have no cash to compare.
        if (c.ok)
            EXPECT_DOUBLE_EQ(record.cash, c.cash) << c.data;
        else
            EXPECT_FALSE(error.empty()) << c.data;
    }
}

}  // namespace
