// The testers' clock control and the sign-in days it moves across: refused unless tester controls
// are on and the code is right; a claimed day stays claimed until the UTC+8 midnight, a missed day
// keeps the cycle's place, and a clock set back never opens a claimed day again.
#include <limits>

#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

const char* kTesters = R"({"testerControls": {"enabled": true, "accessCode": "4711", "maxFailures": 3,
                             "lockoutSeconds": 60}})";
const std::string kMoveClock = kAccountPath + "/api/assist/move_clock";

class ClockShiftTest : public SandboxTest {
protected:
    std::string Patch() const override { return kTesters; }
    json Move(const Player& p, int64_t seconds, const std::string& pw = "4711") {
        return Post(kMoveClock, {{"pw", pw}, {"seconds", seconds}}, p.token);
    }
    json SignIn(const Player& p) { return Start(p, "Checkin")["data"]["config"]; }
};

TEST_F(ClockShiftTest, IsRefusedUnlessTesterControlsAreOnAndTheCodeIsRight) {
    Restart("");
    Player p = Login("no-testers");
    EXPECT_EQ(Move(p, 86400)["code"], 404) << "switched off, the control does not exist";
    Restart(kTesters);
    Player q = Login("tester");
    EXPECT_EQ(Move(q, 86400, "0000")["code"], 1005);
    // Refused steps leave the clock where it is; numbers past int64 must not wrap into a small step.
    const json refused[] = {"soon", 400LL * 86400, std::numeric_limits<uint64_t>::max(),
                            std::numeric_limits<uint64_t>::max() - 86399};
    for (const json& seconds : refused)
        EXPECT_EQ(Post(kMoveClock, {{"pw", "4711"}, {"seconds", seconds}}, q.token)["code"], 1003)
            << seconds.dump();
    EXPECT_EQ(Move(q, 0)["data"]["offsetSeconds"], 0);
    EXPECT_EQ(Post(kMoveClock, {{"seconds", 60}}, "")["code"], 1001) << "a token is needed";
}

TEST_F(ClockShiftTest, MovesTheSignInDayAcrossTheUtc8Midnight) {
    Player p = Login("signer");
    ASSERT_EQ(Finish(p, "Checkin")["code"], 0);
    // 11:59:59 later it is still the same UTC+8 day (noon + 11:59:59 = 23:59:59).
    json moved = Move(p, 12 * 3600 - 1);
    ASSERT_EQ(moved["code"], 0) << moved.dump();
    EXPECT_EQ(moved["data"]["now"], "2024-03-01 23:59:59");
    EXPECT_EQ(SignIn(p)["checkedToday"], 1);
    EXPECT_EQ(Finish(p, "Checkin")["code"], 2004);
    // One second later the next day is open at the next slot.
    Move(p, 1);
    json tomorrow = SignIn(p);
    EXPECT_EQ(tomorrow["currentDay"], 1);
    EXPECT_EQ(tomorrow["checkedToday"], 0);
    ASSERT_EQ(Finish(p, "Checkin")["code"], 0);
    // A missed day keeps the place in the cycle.
    Move(p, 2 * 86400);
    EXPECT_EQ(SignIn(p)["currentDay"], 2);
    ASSERT_EQ(Finish(p, "Checkin")["code"], 0);
    // Back to the real clock (two days earlier): the claimed days stay claimed.
    json reset = Post(kMoveClock, {{"pw", "4711"}, {"reset", 1}}, p.token);
    EXPECT_EQ(reset["data"]["offsetSeconds"], 0);
    json back = SignIn(p);
    EXPECT_EQ(back["checkedToday"], 1) << back.dump();
    EXPECT_EQ(Finish(p, "Checkin")["code"], 2004) << "a clock set back pays no day twice";
}

TEST_F(ClockShiftTest, TheSeventhClaimEndsTheCycleAndTheNextDayStartsANewOne) {
    Player p = Login("weekly");
    for (int day = 0; day < 7; ++day) {
        ASSERT_EQ(SignIn(p)["currentDay"], day);
        ASSERT_EQ(Finish(p, "Checkin")["code"], 0);
        if (day < 6) Move(p, 86400);
    }
    json last = SignIn(p);
    EXPECT_EQ(last["currentDay"], 6);
    EXPECT_EQ(last["checkedToday"], 1);
    Move(p, 86400);
    json fresh = SignIn(p);
    EXPECT_EQ(fresh["currentDay"], 0);
    EXPECT_EQ(fresh["checkedToday"], 0);
}

}  // namespace
}  // namespace sandbox::test
