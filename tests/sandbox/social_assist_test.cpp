// Invited friends the sandbox makes itself: the sample friends of a fresh database and the testers'
// add_friends control, which stays closed unless the tester controls are on.
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Checks the two ways in which the sandbox invents invited friends and what those friends count
// for. Sample friends come from the configuration and appear at the first login on a fresh
// database; add_friends makes them on request when the access code is right. Each class supplies
// its own patch, and the tests then read the results through the same invitation and advertisement
// endpoints a player would use. A class without a patch shows that the control is closed by
// default.
const std::string kAddFriends = kGamePath + "/api/assist/add_friends";

class SampleFriendsTest : public SandboxTest {
protected:
    // With an inviteTarget of 2 and three samples, the cases differ on purpose: one friend has
    // played both games, one has played only LuckyWheel and one nothing.
    std::string Patch() const override {
        return R"({"invitation": {"inviteTarget": 2, "sampleFriends": [
                     {"plays": {"LuckyWheel": 3, "Openbox__popup": 5}, "ads": 4},
                     {"plays": {"LuckyWheel": 1}}, {"plays": {}}]}})";
    }
    // A page of 10 holds all three samples, so the size of the list is the full number of friends.
    json Invitation(const Player& p) {
        return Post(kGamePath + "/api/invitation", {{"pageNo", 1}, {"pageSize", 10}}, p.token);
    }
};

TEST_F(SampleFriendsTest, OnlyTheFirstPlayerOfAFreshDatabaseGetsThem) {
    Player first = Login("first", "US");
    json data = Invitation(first)["data"];
    ASSERT_EQ(data["friendInviteds"].size(), 3u);
    EXPECT_EQ(data["inviteCompleted"], 1) << "only the first sample reached both games";
    // Three is the LuckyWheel count of the first sample, so plays and their order are taken over
    // as configured.
    EXPECT_EQ(data["friendInviteds"][0]["games"][0]["currentLevel"], 3);
    // They joined the day before: today's invitation task is not done by them.
    json daily = Post(kGamePath + "/api/game/daily_task/start", json::object(), first.token)["data"];
    // Counts the matching tasks, because the loop alone would also pass if the invitation task
    // were missing from the list.
    int seen = 0;
    for (const auto& task : daily["tasks"])
        if (task["gameCode"] == "invitation") {
            ++seen;
            EXPECT_EQ(task["currentLevel"], 0);
        }
    EXPECT_EQ(seen, 1);
    Player second = Login("second", "US");
    EXPECT_TRUE(Invitation(second)["data"]["friendInviteds"].empty());
    // The same device logs in to the same account, so samples added at each login would show here
    // as six.
    Player again = Login("first", "US");
    EXPECT_EQ(Invitation(again)["data"]["friendInviteds"].size(), 3u) << "a second login adds none";
}

// An adValue of 0.01 for each view makes the booked amounts easy to work out.
class AddFriendsTest : public SandboxTest {
protected:
    std::string Patch() const override {
        return R"({"testerControls": {"enabled": true, "accessCode": "4711"}, "friendsPrize": {"adValue": 0.01}})";
    }
};

TEST_F(AddFriendsTest, AddsFriendsWithPlaysAndYesterdaysAdvertisements) {
    Player p = Login("tester", "US");
    EXPECT_NE(Post(kAddFriends, {{"pw", "0000"}, {"count", 1}}, p.token)["code"], 0) << "wrong access code";
    // Zero and 51 are both refused with the right access code, so the count has a lower and an
    // upper bound. A negative number of advertisements is refused as well.
    EXPECT_EQ(Post(kAddFriends, {{"pw", "4711"}, {"count", 0}}, p.token)["code"], 1003);
    EXPECT_EQ(Post(kAddFriends, {{"pw", "4711"}, {"count", 51}}, p.token)["code"], 1003);
    EXPECT_EQ(Post(kAddFriends, {{"pw", "4711"}, {"count", 1}, {"ads", -1}}, p.token)["code"], 1003);

    json added = Post(kAddFriends, {{"pw", "4711"}, {"count", 3}, {"complete", 1}}, p.token);
    ASSERT_EQ(added["code"], 0) << added.dump();
    EXPECT_EQ(added["data"]["userIds"].size(), 3u);
    json invite = Post(kGamePath + "/api/invitation", {{"pageNo", 1}, {"pageSize", 10}}, p.token)["data"];
    // The friends were made with complete set to 1, so all three count as completed.
    EXPECT_EQ(invite["inviteCompleted"], 3);
    EXPECT_EQ(invite["canTakeNum"], 1);

    // Yesterday's pool was booked at the first look; views added to yesterday are booked on top.
    json before =
        Get(kGamePath + "/api/invitation_ad", {{"pageNum", "1"}, {"pageSize", "10"}}, p.token)["data"];
    ASSERT_EQ(Post(kAddFriends, {{"pw", "4711"}, {"count", 2}, {"ads", 10}}, p.token)["code"], 0);
    json after =
        Get(kGamePath + "/api/invitation_ad", {{"pageNum", "1"}, {"pageSize", "10"}}, p.token)["data"];
    // Two friends with 10 views each make 20 views, worth 0.2 at 0.01 each. Comparing the
    // difference leaves out whatever was booked before.
    EXPECT_NEAR(after["amount"].get<double>() - before["amount"].get<double>(), 0.2, 1e-9);
    // Three friends from the first call and two from the second.
    EXPECT_EQ(after["invitedUserNum"], 5);
    json rank = Get(kGamePath + "/api/invitation_ad/rank", {{"pageNum", "1"}, {"pageSize", "50"}}, p.token);
    // The 20 views appear as one sum in the ranking. dump() writes no blanks, so the text has to
    // be searched without one after the colon.
    EXPECT_NE(rank.dump().find("\"num\":20"), std::string::npos) << rank.dump();
}

// Leaves Patch alone, so the server runs on its defaults, with the tester controls off.
class AddFriendsClosedTest : public SandboxTest {};

TEST_F(AddFriendsClosedTest, RefusedWhileTesterControlsAreOff) {
    Player p = Login("player", "US");
    json reply = Post(kAddFriends, {{"pw", "1234"}, {"count", 1}}, p.token);
    EXPECT_NE(reply["code"], 0);
    // The refusal also has to leave nothing behind: no friend may have been added before the call
    // was turned down.
    EXPECT_TRUE(Post(kGamePath + "/api/invitation", {{"pageNo", 1}, {"pageSize", 10}},
                     p.token)["data"]["friendInviteds"]
                    .empty());
}

}  // namespace
}  // namespace sandbox::test
