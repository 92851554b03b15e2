// The invite task's record and progress rule on the answers a server may send, good and bad.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/social/invite_task/hv_data_invite.h"
#include "sdk/social/invite_task/invite_item.h"

namespace social_test {
namespace {

using sdk::social::HVData_Invite;

// The expected bar is (completed - taked x target) / target, so groups already withdrawn are
// subtracted first and the result is not clamped at either end. Withdrawing needs both a full
// group on the bar and a positive canTakeNum. The fifth and sixth cases each lack one of the two
// and must stay false.
TEST(InviteProgressTest, BarAndWithdrawFollowTheGroups) {
    struct Case {
        int target, completed, taked, canTake;
        float progress;
        bool withdrawable;
        const char* why;
    };
    for (const Case& c : {
             // 7 friends less 2 withdrawn groups of 3 leave 1, which is a third of the next group.
             Case{3, 7, 2, 0, 1.0f / 3, false, "one friend into the third group"},
             Case{3, 6, 1, 1, 1.0f, true, "the second group is complete"},
             Case{3, 6, 2, 0, 0.0f, false, "after withdrawing it the bar is empty"},
             Case{3, 9, 1, 2, 2.0f, true, "two groups wait"},
             Case{3, 3, 0, 0, 1.0f, false, "a full bar the server does not offer"},
             Case{0, 5, 0, 1, 0.0f, false, "no target: nothing can complete"},
             Case{-3, 5, 0, 1, 0.0f, false, "negative target"},
             Case{3, -2, 0, 0, -2.0f / 3, false, "negative count"},
         }) {
        HVData_Invite d;
        d.inviteTarget = c.target;
        d.inviteCompleted = c.completed;
        d.taked = c.taked;
        d.canTakeNum = c.canTake;
        EXPECT_FLOAT_EQ(sdk::social::InviteProgress(d), c.progress) << c.why;
        EXPECT_EQ(sdk::social::InviteWithdrawable(d), c.withdrawable) << c.why;
    }
}

// A missing, null or empty list reads as no friends, and odd entries inside a list still count as
// one friend each.
TEST(InviteRecordTest, ReadsMissingAndOddListsWithoutFailing) {
    struct Case {
        const char* json;
        size_t friends;
        const char* why;
    };
    for (const Case& c : {
             Case{R"({"inviteTarget": 3})", 0, "no list"},
             Case{R"({"inviteTarget": 3, "friendInviteds": null})", 0, "null list"},
             Case{R"({"friendInviteds": []})", 0, "empty list"},
             Case{R"({"friendInviteds": [{"userId": "", "games": null}]})", 1, "empty name, no games"},
             Case{R"({"friendInviteds": [{"games": [{"title": "x", "levels": 3}]}]})", 1, "no name"},
         }) {
        HVData_Invite d;
        std::string error;
        // The record is declared inside the loop, so nothing read for one case can leak into the
        // next.
        ASSERT_TRUE(sdk::JsonObjectToRecord(nlohmann::json::parse(c.json), d, &error))
            << c.why << ": " << error;
        EXPECT_EQ(d.friendInviteds.size(), c.friends) << c.why;
    }
    HVData_Invite d;
    EXPECT_FALSE(sdk::JsonObjectToRecord(nlohmann::json::parse(R"({"friendInviteds": "many"})"), d))
        << "a list that is not one fails the request instead of showing garbage";
    // 1e12 is far above 2147483647, so the conversion has to refuse it instead of storing a
    // wrapped count.
    EXPECT_FALSE(sdk::JsonObjectToRecord(nlohmann::json::parse(R"({"inviteTarget": 1e12})"), d))
        << "a count beyond 32 bits";
}

TEST(InviteRecordTest, GameProgressText) {
    sdk::social::TaskInfo game;
    game.currentLevel = 2;
    game.levels = 5;
    // The colour tag wraps the reached level alone; the slash and the total stay outside it.
    EXPECT_EQ(sdk::social::InviteGameProgress(game), "<color=#03AE07>2</color>/5");
}

}  // namespace
}  // namespace social_test
