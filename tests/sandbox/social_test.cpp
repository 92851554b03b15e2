// Social features: invitations, the friends prize and its rank, daily tasks, the rate prompt.
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Drives the social endpoints as several logged-in players and checks what one player's actions do
// to another's rewards. A test logs players in, links friends to an inviter through Attribute,
// plays with Finish or Double, then reads the result back and often sends a withdraw order for it.
// The state lives in the server and depends on its clock, so the order of plays, reads, Advance
// calls and orders is part of what is tested. Tests that need other rules call Restart with their
// own patch before the first Login.
class SocialTest : public SandboxTest {
protected:
    // Small numbers keep the sums easy to trace: two friends fill an invite group, one finished
    // level counts as having played, and one advertisement is worth 0.01. The popup's video
    // setting is what makes its plays count as advertisements, and doubles lets its prize be
    // doubled.
    std::string Patch() const override {
        return R"({"friendsPrize": {"adValue": 0.01}, "invitation": {"inviteTarget": 2, "games": [{"gameCode": "Openbox__float", "title": "Open a box", "levels": 1}]},
                   "games": {"Openbox__popup": {"video": 1, "prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01, "doubles": 1}]}}})";
    }
    // Makes p a friend of the inviter through the attribution upload, as the native side would.
    json Attribute(const Player& p, const std::string& inviteCode) {
        // conversionInfo travels as JSON text inside the JSON body, so info is dumped before it is
        // sent. Even an odd invite code such as "{broken" therefore arrives as a quoted string in
        // well-formed JSON.
        json info = {{"is_first_launch", "true"}, {"af_status", "Non-organic"}, {"inviteCode", inviteCode}};
        return Post(kAccountPath + "/api/appsflyer/uploadTransformInfo", {{"conversionInfo", info.dump()}},
                    p.token);
    }
    json Invitation(const Player& p) {
        return Post(kGamePath + "/api/invitation", {{"pageNo", 1}, {"pageSize", 10}}, p.token);
    }
    json FriendsPrize(const Player& p) {
        return Get(kGamePath + "/api/invitation_ad", {{"pageNum", "1"}, {"pageSize", "10"}}, p.token);
    }
};

TEST_F(SocialTest, FriendsWhoPlayCompleteInviteGroups) {
    Player inviter = Login("inviter", "US");
    const std::string code = inviter.loginInfo["accountDto"]["inviteCode"];
    EXPECT_FALSE(Attribute(inviter, code)["data"]["invited"].get<bool>());  // never one's own friend
    std::vector<Player> friends;
    for (int i = 0; i < 3; ++i) {
        friends.push_back(Login("friend-" + std::to_string(i)));
        EXPECT_TRUE(Attribute(friends.back(), code)["data"]["invited"].get<bool>());
    }
    EXPECT_FALSE(Attribute(friends[0], code)["data"]["invited"].get<bool>());  // once only
    // A code that belongs to nobody is not an error for the upload: the reply is still 0, and the
    // friend count checked below stays the same.
    EXPECT_EQ(Attribute(friends[0], "{broken")["code"], 0);

    json data = Invitation(inviter)["data"];
    EXPECT_EQ(data["inviteTarget"], 2);
    EXPECT_EQ(data["inviteCompleted"], 0);
    // Six uploads leave three friends, because the inviter's own one, the repeat and the unknown
    // code add no entry. The assertion also guards the indexing below, which expects friends in
    // the order they were linked.
    ASSERT_EQ(data["friendInviteds"].size(), 3u);
    EXPECT_EQ(data["friendInviteds"][0]["userId"], std::to_string(friends[0].userId));
    EXPECT_EQ(data["friendInviteds"][0]["games"][0]["levels"], 1);
    EXPECT_EQ(data["friendInviteds"][0]["games"][0]["currentLevel"], 0);
    EXPECT_EQ(data["award"]["coinRuleName"], "PayPal");

    // Only two of the three friends finish the one level asked for. inviteCompleted becomes 2, and
    // 2 friends with a target of 2 make one group to take; the third stays listed but does not
    // count.
    Finish(friends[0], "Openbox__float");
    Finish(friends[1], "Openbox__float");
    data = Invitation(inviter)["data"];
    EXPECT_EQ(data["inviteCompleted"], 2);
    EXPECT_EQ(data["canTakeNum"], 1);
    EXPECT_EQ(data["taked"], 0);
    json order = {{"amount", 1.0}, {"businessCode", "invitation"}, {"id", 1}, {"withdrawType", "CreditCard"}};
    EXPECT_EQ(PostRaw(kGamePath + "/api/game/withdraw/apply", order.dump(), inviter.token)["code"], 0);
    // The same order is refused for two different reasons. On the same day the daily limit answers
    // first with 103, which says nothing about the group itself. A day later that limit no longer
    // applies, and 102 shows that no reward is left to take.
    EXPECT_EQ(PostRaw(kGamePath + "/api/game/withdraw/apply", order.dump(), inviter.token)["code"], 103);
    data = Invitation(inviter)["data"];
    EXPECT_EQ(data["canTakeNum"], 0);
    EXPECT_EQ(data["taked"], 1);
    // Asking again never pays a group twice.
    Advance(24 * kHourMs);
    EXPECT_EQ(PostRaw(kGamePath + "/api/game/withdraw/apply", order.dump(), inviter.token)["code"], 102);
    EXPECT_EQ(Invitation(Login("stranger"))["data"]["friendInviteds"].size(), 0u);
}

TEST_F(SocialTest, FriendsAdvertisementsFillTomorrowsPool) {
    Player inviter = Login("host", "US");
    Player a = Login("a"), b = Login("b");
    Attribute(a, inviter.loginInfo["accountDto"]["inviteCode"]);
    Attribute(b, inviter.loginInfo["accountDto"]["inviteCode"]);
    // Each play is asserted, since a single refused one would change the total expected tomorrow.
    // The streamed i tells which of the 25 plays failed.
    for (int i = 0; i < 25; ++i) ASSERT_EQ(Finish(a, "Openbox__popup")["code"], 0) << i;  // video plays count
    ASSERT_EQ(Finish(b, "Openbox__popup")["code"], 0);
    ASSERT_EQ(Double(b, "Openbox__popup")["code"], 0);  // a doubling is an advertisement too

    // Advertisements watched today show up in the pool only after the day changes, so the amount
    // is still 0 although 27 have been counted. timeLeft is in seconds: the test clock stands 12
    // hours before the end of the server's day.
    json today = FriendsPrize(inviter)["data"];
    EXPECT_EQ(today["amount"], 0.0);
    EXPECT_EQ(today["invitedUserNum"], 2);
    EXPECT_EQ(today["timeLeft"], 12 * 3600);
    EXPECT_FALSE(today["withdraw"].get<bool>());

    Advance(24 * kHourMs);
    json next = FriendsPrize(inviter)["data"];
    // Friend a brings 25 plays, friend b one play and one doubling: (25 + 2) * 0.01 = 0.27.
    // Reading the prize again on the same day must leave it there; adding the pool a second time
    // would give 0.54.
    EXPECT_NEAR(next["amount"].get<double>(), 0.27, 1e-9);
    EXPECT_EQ(next["invitedAds"][0]["num"], 25);
    EXPECT_EQ(next["invitedAds"][1]["num"], 2);
    EXPECT_NEAR(FriendsPrize(inviter)["data"]["amount"].get<double>(), 0.27, 1e-9);  // booked once

    json rank =
        Get(kGamePath + "/api/invitation_ad/rank", {{"pageNum", "1"}, {"pageSize", "50"}}, inviter.token);
    // The board has one row per inviter with the friends' advertisements summed. Players a and b
    // watched them but invited nobody, so they have no row of their own.
    ASSERT_EQ(rank["data"].size(), 1u);
    EXPECT_EQ(rank["data"][0], json({{"userId", std::to_string(inviter.userId)}, {"num", 27}}));

    json order = {
        {"amount", 0.27}, {"businessCode", "invitation_ad"}, {"id", 1}, {"withdrawType", "CreditCard"}};
    const std::string apply = kGamePath + "/api/game/withdraw/apply";
    // This refusal must not use up the pool, because the identical order is accepted after the
    // play task is done. The task counts plays of the current day by the inviter, not by the
    // friends.
    EXPECT_EQ(PostRaw(apply, order.dump(), inviter.token)["code"], 105);  // play task not done today
    // The fixture's patch sets neither this game nor the number of plays, so both follow the
    // server's default rules for the friends prize. A change to those defaults has to be matched
    // here.
    for (int i = 0; i < 5; ++i) Finish(inviter, "LuckyWheel");
    EXPECT_EQ(FriendsPrize(inviter)["data"]["games"][0]["level"], 5);
    EXPECT_EQ(PostRaw(apply, order.dump(), inviter.token)["code"], 0);
    json after = FriendsPrize(inviter)["data"];
    EXPECT_TRUE(after["withdraw"].get<bool>());
    EXPECT_EQ(after["amount"], 0.0);
}

// Sample players come from the configuration with a fixed number of advertisements, while the
// host's number has to be earned. The host's 5 is chosen to fall between the samples' 40 and 3, so
// that a board which simply appended one group to the other would fail.
TEST_F(SocialTest, SamplePlayersRankAmongTheRealOnes) {
    Restart(R"({"friendsPrize": {"adValue": 0.01,
        "samplePlayers": [{"userId": "800001", "ads": 3}, {"userId": "800002", "ads": 0}, {"userId": "800003", "ads": 40}]},
        "games": {"Openbox__popup": {"video": 1, "prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01, "doubles": 1}]}}})");
    Player host = Login("host", "US");
    Player a = Login("a");
    Attribute(a, host.loginInfo["accountDto"]["inviteCode"]);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Finish(a, "Openbox__popup")["code"], 0) << i;

    // Tomorrow the host ranks among the samples; samples without ads stay off the board.
    Advance(24 * kHourMs);
    // Reads one page of the board as the host. Page and size are turned into text because they are
    // sent as query parameters.
    auto rank = [&](int page, int size) {
        return Get(kGamePath + "/api/invitation_ad/rank",
                   {{"pageNum", std::to_string(page)}, {"pageSize", std::to_string(size)}},
                   host.token)["data"];
    };
    // Comparing the whole array checks the order and the absence of 800002 at once. The host's id
    // is only known at run time, so it is spliced into the expected text.
    EXPECT_EQ(rank(1, 50),
              json::parse(R"([{"userId": "800003", "num": 40}, {"userId": ")" + std::to_string(host.userId) +
                          R"(", "num": 5}, {"userId": "800001", "num": 3}])"));
    // Three rows at two per page: page 1 holds 40 and 5, page 2 only the 3. A page past the end is
    // an empty list, not an error.
    EXPECT_EQ(rank(2, 2), json::parse(R"([{"userId": "800001", "num": 3}])"));
    EXPECT_EQ(rank(3, 2).size(), 0u);
}

// The amounts are picked to land between the tiers: 0.6 + 0.5 = 1.1 passes the tier of 1, and
// another 0.6 the next day makes 1.7, still short of 2. A tier's status goes from 0 (total too
// low) to 1 (can be taken) to 2 (taken).
TEST_F(SocialTest, DailyTasksPayOncePerDayIntoThePeriodTotal) {
    Restart(
        R"({"dailyTask": {"days": 3, "tasks": [{"gameCode": "login", "title": "Log in", "levels": 1, "amount": 0.6},
                {"gameCode": "Slot", "title": "Slot", "levels": 2, "amount": 0.5}]},
                "withdraw": {"businesses": {"daily_task": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 2}]}}}})");
    Player p = Login("tasker", "US");
    const std::string start = kGamePath + "/api/game/daily_task/start";
    const std::string finish = kGamePath + "/api/game/daily_task/finished";
    json data = Post(start, nullptr, p.token)["data"];
    EXPECT_EQ(data["days"], 3);
    EXPECT_EQ(data["remainDays"], 3);
    ASSERT_EQ(data["tasks"].size(), 2u);
    // The login that created the session already counts for the login task, while Slot still needs
    // two finished levels.
    EXPECT_EQ(data["tasks"][0]["currentLevel"], 1);
    EXPECT_EQ(data["tasks"][1]["currentLevel"], 0);

    // Three refusals with different codes: 2101 for a task whose levels are not done, 1003 for a
    // game that is no task, and 2102 for a second claim on the same day. None of them may add to
    // the total, which the sum of 1.1 below confirms.
    EXPECT_EQ(Post(finish, {{"gameCode", "Slot"}}, p.token)["code"], 2101);
    EXPECT_EQ(Post(finish, {{"gameCode", "Nope"}}, p.token)["code"], 1003);
    EXPECT_EQ(Post(finish, {{"gameCode", "login"}}, p.token)["code"], 0);
    EXPECT_EQ(Post(finish, {{"gameCode", "login"}}, p.token)["code"], 2102);
    Finish(p, "Slot");
    Finish(p, "Slot");
    json claimed = Post(finish, {{"gameCode", "Slot"}}, p.token);
    EXPECT_NEAR(claimed["data"]["totalScore"].get<double>(), 1.1, 1e-9);
    data = Post(start, nullptr, p.token)["data"];
    EXPECT_EQ(data["tasks"][0]["taked"], 1);
    EXPECT_EQ(data["withdrawAmounts"][0]["status"], 1);
    EXPECT_EQ(data["withdrawAmounts"][1]["status"], 0);

    json order = {{"amount", 1}, {"businessCode", "daily_task"}, {"id", 1}, {"withdrawType", "CreditCard"}};
    const std::string apply = kGamePath + "/api/game/withdraw/apply";
    EXPECT_EQ(PostRaw(apply, order.dump(), p.token)["code"], 0);
    EXPECT_EQ(Post(start, nullptr, p.token)["data"]["withdrawAmounts"][0]["status"], 2);

    Advance(24 * kHourMs);
    // The login task starts again at zero each day, so the player has to log in once more before
    // claiming it. The returned player is dropped because the earlier token still works.
    Login("tasker");
    EXPECT_EQ(Post(finish, {{"gameCode", "login"}}, p.token)["code"], 0);
    data = Post(start, nullptr, p.token)["data"];
    EXPECT_EQ(data["remainDays"], 2);
    // 1.1 + 0.6 = 1.7: the payout of 1 is not taken off the total. Tiers measure what was earned
    // in the period, and status 2 alone stops the first one from being paid again.
    EXPECT_NEAR(data["totalScore"].get<double>(), 1.7, 1e-9);
    EXPECT_EQ(data["withdrawAmounts"][0]["status"], 2);  // once per period
    EXPECT_EQ(data["withdrawAmounts"][1]["status"], 0);  // a total of 1.7 has not reached 2

    // One day has passed already, so this reaches day 3, counted from 0. Days 0 to 2 were the
    // first period; total and tier status both start over.
    Advance(2 * 24 * kHourMs);  // a new period
    data = Post(start, nullptr, p.token)["data"];
    EXPECT_EQ(data["remainDays"], 3);
    EXPECT_EQ(data["totalScore"], 0.0);
    EXPECT_EQ(data["withdrawAmounts"][0]["status"], 0);
}

// A clock moved back before the account's first day (the testers' control) still finds whole periods.
TEST_F(SocialTest, DailyTaskPeriodsTileTheDaysBeforeTheFirstOneToo) {
    Restart(
        R"({"dailyTask": {"days": 3, "tasks": [{"gameCode": "login", "title": "Log in", "levels": 1, "amount": 0.6}]}})");
    Player p = Login("rewound", "US");
    const std::string start = kGamePath + "/api/game/daily_task/start";
    struct Case {
        int day;  // from the account's first day
        int remainDays;
    };
    // Advance moves the clock by a difference, so at remembers the day it stands on. Going from
    // day 3 to day -1, for example, advances by -4 days.
    int at = 0;
    for (const Case& c :
         {Case{0, 3}, Case{2, 1}, Case{3, 3}, Case{-1, 1}, Case{-2, 2}, Case{-3, 3}, Case{-4, 1}}) {
        Advance(int64_t(c.day - at) * 24 * kHourMs);
        at = c.day;
        EXPECT_EQ(Post(start, nullptr, p.token)["data"]["remainDays"], c.remainDays) << "day " << c.day;
    }
    // A claim the day before the first one belongs to the period before, not to the first.
    Advance(int64_t(-1 - at) * 24 * kHourMs);
    // The loop ended on day -4 and the clock is now on day -1. Logging in here makes the login
    // task claimable on this day.
    Login("rewound");
    ASSERT_EQ(Post(kGamePath + "/api/game/daily_task/finished", {{"gameCode", "login"}}, p.token)["code"], 0);
    EXPECT_NEAR(Post(start, nullptr, p.token)["data"]["totalScore"].get<double>(), 0.6, 1e-9);
    // One day on is day 0, the start of the next period, so the 0.6 must be gone. If both days
    // fell into one period, the total would still be 0.6.
    Advance(24 * kHourMs);
    EXPECT_EQ(Post(start, nullptr, p.token)["data"]["totalScore"], 0.0);
}

// Indonesia has an entry in titles and gets it. Thailand has none, so the plain title serves as
// the fallback rather than an empty text.
TEST_F(SocialTest, DailyTaskTitlesFollowTheAccountsCountry) {
    Restart(R"({"dailyTask": {"tasks": [{"gameCode": "login", "title": "Log in", "levels": 1, "amount": 0.1,
                 "titles": {"ID": "Masuk hari ini"}}]}})");
    const std::string start = kGamePath + "/api/game/daily_task/start";
    struct Case {
        const char* device;
        const char* country;
        const char* title;
    };
    for (const Case& c : {Case{"id-player", "ID", "Masuk hari ini"}, Case{"th-player", "TH", "Log in"}}) {
        Player p = Login(c.device, c.country);
        EXPECT_EQ(Post(start, nullptr, p.token)["data"]["tasks"][0]["title"], c.title) << c.country;
    }
}

TEST_F(SocialTest, RatePromptConfigurationComesFromTheConfig) {
    json rate = Post(kCommonPath + "/api/score/getByPrdId", nullptr, Login("rater").token);
    ASSERT_EQ(rate["code"], 0);
    EXPECT_EQ(rate["data"]["prdId"], "bubble");
    EXPECT_EQ(rate["data"]["status"], 1);
    EXPECT_EQ(rate["data"]["dayLimit"], 1);
    EXPECT_EQ(rate["data"]["versionLimit"], "");
    // The texts for all countries stay on the server; the client gets just the one chosen for its
    // account.
    EXPECT_FALSE(rate["data"].contains("titles"));
}

// The country given at login decides the texts, and both requests are otherwise the same.
// Comparing a json value with a const char* compares the text, not the pointer.
TEST_F(SocialTest, RatePromptSpeaksTheAccountCountrysLanguage) {
    struct Case {
        const char* device;
        const char* country;
        const char* title;
        const char* content;
    };
    for (const Case& c :
         {Case{"th-rater", "TH", "ชอบ Bubble Pop ไหม?", "ให้คะแนนเราหน่อยนะ ช่วยเราได้มากเลย!"},
          Case{"us-rater", "US", "Enjoying Bubble Pop?", "Tell us with a rating: it helps a lot!"}}) {
        json rate = Post(kCommonPath + "/api/score/getByPrdId", nullptr, Login(c.device, c.country).token);
        EXPECT_EQ(rate["data"]["title"], c.title) << c.country;
        EXPECT_EQ(rate["data"]["content"], c.content) << c.country;
    }
}

// The envelope was not claimed before, so age alone causes the refusal. The code is the same 2201
// that a second claim gets.
TEST_F(SocialTest, EnvelopeOnlyForNewAccounts) {
    Player p = Login("late");
    Advance(7 * 24 * kHourMs);
    EXPECT_EQ(Post(kGamePath + "/api/new_user_envelope", nullptr, p.token)["code"], 2201);
}

// Social rules that would pay for nothing, book a debit as a reward, merge two tasks' claims or offer a
// daily task tier no total reaches are refused when the server starts.
TEST(SocialConfigTest, RulesThatWouldPayWronglyAreRefused) {
    struct Case {
        const char* patch;
        const char* problem;
    };
    // In the case with two Slot tasks each is valid by itself, so only the repeated gameCode can
    // be refused; its message reads "tasks: Slot" rather than "tasks.Slot". The tier of amount 0
    // is wrong for daily_task, though a coin may have one to let the player choose the amount.
    const Case cases[] = {
        {R"({"dailyTask": {"tasks": [{"gameCode": "Slot", "title": "Slot", "levels": 2, "amount": -0.5}]}})",
         "dailyTask.tasks.Slot"},
        {R"({"dailyTask": {"tasks": [{"gameCode": "Slot", "title": "Slot", "levels": 0, "amount": 0.5}]}})",
         "dailyTask.tasks.Slot"},
        {R"({"dailyTask": {"tasks": [{"gameCode": "Slot", "title": "Slot", "levels": 2, "amount": 0.5},
                                     {"gameCode": "Slot", "title": "More slot", "levels": 5, "amount": 1}]}})",
         "dailyTask.tasks: Slot"},
        {R"({"invitation": {"games": [{"gameCode": "LuckyWheel", "title": "Spin", "levels": 0}]}})",
         "invitation.games.LuckyWheel"},
        {R"({"invitation": {"award": {"amount": -1}}})", "invitation.award"},
        {R"({"friendsPrize": {"adValue": -0.001}})", "friendsPrize.adValue"},
        {R"({"withdraw": {"businesses": {"daily_task": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 0}]}}}})",
         "withdraw.daily_task: tier 2"},
    };
    for (const Case& c : cases) {
        ServerOptions options;
        options.configPatch = c.patch;
        Server server(options);
        std::string error;
        EXPECT_FALSE(server.Start(&error)) << c.patch;
        // A failed start is not enough, since a typing error in the patch could cause one too. The
        // message has to name the expected setting.
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sandbox::test
