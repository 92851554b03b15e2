// The friends prize's and the leaderboard's records: reading server answers (missing, wrong and
// negative values), the withdraw rule, the countdown and status texts, and the rank page merge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/social/friends_prize/friends_prize_model.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/social/leaderboard/leaderboard_records.h"

namespace {

using nlohmann::json;

// Builds a record with exactly one play task, so each case below varies only the numbers the rule
// reads. Fields not set here keep their defaults.
sdk::LumoInvitationAd Ad(int level, int maxLevel, bool withdrawn, double amount, double minAmount) {
    sdk::LumoInvitationAd ad;
    ad.games.push_back({"LuckyWheel", level, maxLevel, "Spin"});
    ad.withdraw = withdrawn;
    ad.amount = amount;
    ad.minWithdrawAmount = minAmount;
    return ad;
}

// Plain comparisons would not satisfy this table. With level 0 and target 0, "level >= maxLevel"
// holds, and with amount 0 and minimum 0, "amount >= minimum" holds, yet both rows expect false.
// The target and the pool must therefore also be above zero. The last row has an empty games list,
// so the rule must cope with having no first task.
TEST(FriendsPrizeRecords, WithdrawNeedsTheTaskAnOpenPeriodAndAPoolLargeEnough) {
    struct Case {
        sdk::LumoInvitationAd ad;
        bool can;
        const char* why;
    } cases[] = {
        {Ad(5, 3, false, 0.5, 0.1), true, "level past the target counts as reached"},
        {Ad(3, 3, false, 0.1, 0.1), true, "exactly the minimum"},
        {Ad(2, 3, false, 0.5, 0.1), false, "task not reached"},
        {Ad(0, 0, false, 0.5, 0.1), false, "a target of 0 never opens"},
        {Ad(3, 3, true, 0.5, 0.1), false, "already withdrawn"},
        {Ad(3, 3, false, 0.09, 0.1), false, "pool below the minimum"},
        {Ad(3, 3, false, 0, 0), false, "an empty pool"},
        {sdk::LumoInvitationAd{}, false, "no play task at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::CanWithdraw(c.ad), c.can) << c.why;
}

TEST(FriendsPrizeRecords, ProgressCountdownAndStatusTexts) {
    // The level is capped at the target, so 5 of 3 reads "3/3"; negative numbers on either side
    // become 0.
    EXPECT_EQ(sdk::PlayProgressText({"", 5, 3, ""}), "3/3");
    EXPECT_EQ(sdk::PlayProgressText({"", 1, 3, ""}), "1/3");
    EXPECT_EQ(sdk::PlayProgressText({"", -4, -2, ""}), "0/0");
    EXPECT_EQ(sdk::TimeText(126, false), "00:02:06");
    EXPECT_EQ(sdk::TimeText(3 * 3600 + 5, false), "03:00:05");
    // 216000 seconds are exactly 60 hours, and 60 modulo 60 leaves 00.
    EXPECT_EQ(sdk::TimeText(216000, false), "00:00:00");  // hours modulo 60
    // The short form drops the hours instead of carrying them into the minutes: 10865 seconds are
    // 3 h 1 min 5 s and read "01:05".
    EXPECT_EQ(sdk::TimeText(3 * 3600 + 65, true), "01:05");
    EXPECT_EQ(sdk::TimeText(-7, false), "00:00:00");
    // Status 5 shares its key with 0 and 1, while the unlisted values 7 and -1 give an empty key.
    const std::pair<int, std::string> statuses[] = {
        {0, "under review"}, {1, "under review"}, {2, "Success"}, {3, "failed"},
        {4, "failed"},       {5, "under review"}, {7, ""},        {-1, ""}};
    for (const auto& [status, key] : statuses) EXPECT_EQ(sdk::TransferStatusKey(status), key) << status;
}

TEST(FriendsPrizeRecords, RowIdsAndMoneyTexts) {
    using View = sdk::LumoFriendsPrizeView;
    EXPECT_EQ(View::RowUserId(""), "-");
    EXPECT_EQ(View::RowUserId("40213387"), "40213387");
    // Eighteen characters is the longest id shown whole; a longer one keeps its first 18 and gains
    // an ellipsis.
    EXPECT_EQ(View::RowUserId(std::string(18, 'a')), std::string(18, 'a'));
    EXPECT_EQ(View::RowUserId(std::string(40, 'a')), std::string(18, 'a') + "\u2026");
    // Cut between characters, never inside one (Thai letters are three bytes each).
    std::string thai;
    for (int i = 0; i < 30; ++i) thai += "\u0e01";
    // Eighteen letters take 54 bytes here; counting bytes instead would keep only six of them.
    EXPECT_EQ(View::RowUserId(thai), thai.substr(0, 18 * 3) + "\u2026");
    // The compared prefix is 8 bytes, because the approximation sign alone takes three in UTF-8.
    EXPECT_EQ(View::GetMoneyStr(200, 0.2).substr(0, 8), "200 \u2248 ");
}

TEST(FriendsPrizeRecords, AnswersWithMissingOrWrongMembers) {
    sdk::LumoInvitationAd ad;
    // A null list and an absent one both read as empty, without an error.
    ASSERT_TRUE(sdk::JsonObjectToRecord(json::parse(R"({"amount": 0.4, "invitedAds": null})"), ad));
    EXPECT_DOUBLE_EQ(ad.amount, 0.4);
    EXPECT_TRUE(ad.games.empty());
    EXPECT_TRUE(ad.invitedAds.empty());
    std::string error;
    EXPECT_FALSE(sdk::JsonObjectToRecord(json::parse(R"({"invitedAds": "none"})"), ad, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(sdk::JsonObjectToRecord(json::parse(R"({"timeLeft": 1e12})"), ad, &error));
    EXPECT_FALSE(sdk::JsonObjectToRecord(json::parse("[]"), ad, &error));

    // Reading accepts negative numbers; bringing them up to zero is left to the sanitising step.
    ASSERT_TRUE(sdk::JsonObjectToRecord(json::parse(R"({"amount": -1, "timeLeft": -30, "invitedUserNum": -2,
                        "games": [{"level": -1, "maxLevel": 3}], "invitedAds": [{"num": -5, "amount": -0.1, "userId": "x"}]})"),
                                        ad));
    const std::string problems = sdk::social::SanitizeInvitationAd(ad);
    EXPECT_NE(problems.find("invitedAds.num was negative"), std::string::npos) << problems;
    EXPECT_EQ(ad.amount, 0);
    EXPECT_EQ(ad.timeLeft, 0);
    EXPECT_EQ(ad.invitedUserNum, 0);
    EXPECT_EQ(ad.games[0].level, 0);
    EXPECT_EQ(ad.invitedAds[0].num, 0);
    // The first pass corrected the record in place, so a second finds nothing to report.
    EXPECT_EQ(sdk::social::SanitizeInvitationAd(ad), "");

    sdk::LumoInvitationAdWithdrawRecord record;
    ASSERT_TRUE(sdk::JsonObjectToRecord(
        json::parse(
            R"({"symbol": "$", "beanList": [{"amount": "0.16", "ctime": "2026-12-24 10:00:00", "transferStatus": 5}]})"),
        record));
    ASSERT_EQ(record.beanList.size(), 1u);
    EXPECT_EQ(record.beanList[0].transferStatus, 5);
    EXPECT_EQ(record.beanList[0].ctime, "2026-12-24 10:00:00");
}

TEST(LeaderboardRecords, RankPagesReadAndMerge) {
    std::vector<sdk::InvitedTotalAds> page;
    std::string error;
    // Null data counts as an empty page, whereas an object, or one bad entry in the array, fails
    // the read.
    ASSERT_TRUE(sdk::ReadRankPage(json(nullptr), page, &error));
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(sdk::ReadRankPage(json::object(), page, &error));
    EXPECT_FALSE(sdk::ReadRankPage(json::parse(R"([{"userId": "1", "num": 3}, 7])"), page, &error));
    ASSERT_TRUE(
        sdk::ReadRankPage(json::parse(R"([{"userId": "1", "num": 3}, {"userId": "2"}])"), page, &error));
    // The same vector served the earlier calls, so a size of two shows that a read replaces its
    // contents rather than adding to them.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[1].num, 0);

    std::vector<sdk::InvitedTotalAds> list = {{"1", 3}, {"2", 0}};
    // A page that overlaps the list (the board moved between two requests) adds only new entries.
    EXPECT_EQ(sdk::AppendNewEntries(list, {{"2", 0}, {"3", 0}, {"1", 4}}), 2);
    EXPECT_EQ(list, (std::vector<sdk::InvitedTotalAds>{{"1", 3}, {"2", 0}, {"3", 0}, {"1", 4}}));
    EXPECT_EQ(sdk::AppendNewEntries(list, {}), 0);
}

}  // namespace
