/*
 * Checks the calendar, parsing and clock helpers of TimeUtil and TimeHandle against fixed
 * instants. TimeUtil keeps its server time and the last seen day and minute in static members, so
 * the fixture clears them before each test and pins TZ to UTC, putting the old zone back
 * afterwards. The server clock tests hand over a time in milliseconds, advance the engine by
 * frames and read the result in seconds. ParseSecond needs none of this and runs without the
 * fixture.
 */
#include <cstdlib>
#include <ctime>

#include "foundation/timer/time_util.h"
#include "tests/foundation/engine_fixture.h"

using foundation::DateTime;
using foundation::TimeHandle;
using foundation::TimeUtil;

namespace {

// Calendar checks run on a fixed zone so they mean the same everywhere.
class TimeUtilTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The value is copied into oldTz before setenv runs, because the pointer from getenv may
        // no longer be valid once the environment changes.
        const char* tz = std::getenv("TZ");
        oldTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        TimeUtil::serverTimeStamp = 0;
        TimeUtil::currentDay = TimeUtil::currentMinute = 0;
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        EngineFixture::TearDown();
    }
    std::string oldTz;
    bool hadTz = false;
};

TEST(ParseSecond, MinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not folded into hours, so 3600 seconds read 60:00, and both parts are padded to
    // two digits.
    const Case cases[] = {{0, "00:00"},   {9, "00:09"},   {65, "01:05"},
                          {599, "09:59"}, {600, "10:00"}, {3600, "60:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimeHandle::ParseSecond(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeUtilTest, WeekAndMonthBoundaries) {
    struct Case {
        DateTime day;
        const char* sunStart;
        const char* monStart;
        const char* satEnd;
        const char* sunEnd;
    };
    // The Sunday row tells the two week rules apart: 2024-06-09 starts its Sunday-based week but
    // ends the Monday-based one that began on 06-03. The Saturday row reaches back across the leap
    // day into February.
    const Case cases[] = {
        {TimeUtil::Make(2024, 6, 5, 13, 30), "2024-06-02", "2024-06-03", "2024-06-08",
         "2024-06-09"},                                                                           // Wednesday
        {TimeUtil::Make(2024, 6, 9, 8), "2024-06-09", "2024-06-03", "2024-06-15", "2024-06-09"},  // Sunday
        {TimeUtil::Make(2024, 6, 3), "2024-06-02", "2024-06-03", "2024-06-08", "2024-06-09"},     // Monday
        {TimeUtil::Make(2024, 3, 2, 23, 59), "2024-02-25", "2024-02-26", "2024-03-02",
         "2024-03-03"},  // Saturday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtil::DateText(TimeUtil::GetWeekFirstDaySun(c.day)), c.sunStart);
        EXPECT_EQ(TimeUtil::GetWeekFirstDayMon(c.day), c.monStart);
        EXPECT_EQ(TimeUtil::DateText(TimeUtil::GetWeekLastDaySat(c.day)), c.satEnd);
        EXPECT_EQ(TimeUtil::GetWeekLastDaySun(c.day), c.sunEnd);
    }
    EXPECT_EQ(TimeUtil::GetWeekFirstDaySun(TimeUtil::Make(2024, 6, 5, 13, 30)), TimeUtil::Make(2024, 6, 2));
    EXPECT_EQ(TimeUtil::GetCurrentMonthLastDay(TimeUtil::Make(2024, 2, 10, 5)), TimeUtil::Make(2024, 2, 29));
    EXPECT_EQ(TimeUtil::GetCurrentMonthLastDay(TimeUtil::Make(2023, 12, 31, 5)),
              TimeUtil::Make(2023, 12, 31));
}

TEST_F(TimeUtilTest, ParsingAndTimestamps) {
    EXPECT_EQ(TimeUtil::StrToDate(""), TimeUtil::MinValue());
    EXPECT_EQ(TimeUtil::StrToDate("not a date"), TimeUtil::MinValue());
    // An impossible day is refused like unreadable text and is not rolled over into March.
    EXPECT_EQ(TimeUtil::StrToDate("2024-02-30"), TimeUtil::MinValue());
    EXPECT_EQ(TimeUtil::StrToDate("2024-06-05 13:45:10"), TimeUtil::Make(2024, 6, 5, 13, 45, 10));
    EXPECT_EQ(TimeUtil::StrToDate("2024/06/05"), TimeUtil::Make(2024, 6, 5));
    EXPECT_EQ(TimeUtil::StrToDate("2024-06-05T07:08"), TimeUtil::Make(2024, 6, 5, 7, 8));
    EXPECT_EQ(TimeUtil::StrToTimeStamp("1970-01-02"), 86400000);
    EXPECT_EQ(TimeUtil::GetTimeStamp(TimeUtil::FromUnixMs(1717594000123)), 1717594000123);
    const auto& h = TimeHandle::Instance();
    EXPECT_EQ(h.GetTimeSince1970(TimeUtil::Make(1970, 1, 1, 0, 0, 1)), 1000.0);
    EXPECT_EQ(h.GetDateTimeByTimestamp(86400000), TimeUtil::Make(1970, 1, 2));
}

TEST_F(TimeUtilTest, DayNumbersUseAFixedUtcPlus8Calendar) {
    const int64_t midnightBeijing20210306 = 1614960000000;  // 2021-03-05 16:00 UTC
    // 18692 days of 86400000 ms are 1614988800000; taking off 8 hours (28800000 ms) gives this
    // midnight. One millisecond less falls in day 18691.
    EXPECT_EQ(TimeUtil::DayNumber(midnightBeijing20210306), 18692);
    EXPECT_EQ(TimeUtil::DayNumber(midnightBeijing20210306 - 1), 18691);
    // Counts midnights crossed, not full days elapsed: the inputs are one day and 1 ms apart, yet
    // lie in days 18693 and 18691.
    EXPECT_EQ(TimeUtil::GetTimeStampOffset(midnightBeijing20210306 + 86400000, midnightBeijing20210306 - 1),
              2);

    TimeUtil::SetServerTime(midnightBeijing20210306 + 3 * 86400000 + 999);
    EXPECT_EQ(TimeUtil::GetCurDays(), 3);
    EXPECT_EQ(TimeUtil::GetCurDaysFrom(midnightBeijing20210306), 3);
}

TEST_F(TimeUtilTest, ServerClockAdvancesWithRealTime) {
    EXPECT_EQ(TimeUtil::GetRealTimeStamp(), 0);
    EXPECT_FALSE(TimeUtil::IsNextDay());
    // 23:59:58 UTC on 2024-06-05; the day of month turns two seconds of real time later.
    TimeUtil::SetServerTime(1717631998000);
    EXPECT_EQ(TimeUtil::currentDay, 5);
    EXPECT_EQ(TimeUtil::currentMinute, 59);
    Step(60);
    EXPECT_NEAR(TimeUtil::GetRealtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_NEAR(TimeUtil::GetRealTimeStamp(), 1717631999.0, 1e-3);
    EXPECT_FALSE(TimeUtil::IsNextDay());
    EXPECT_FALSE(TimeUtil::IsNextMinute());
    // 61 frames more make 121 in all, about 2.017 s, which puts the clock just past midnight; the
    // fraction is cut off in the results below.
    Step(61);
    EXPECT_EQ(TimeUtil::GetRealDateTime(), TimeUtil::Make(2024, 6, 6, 0, 0, 0));
    EXPECT_TRUE(TimeUtil::IsNextDay());
    // The first call took note of the new day, so the same change is reported once.
    EXPECT_FALSE(TimeUtil::IsNextDay());
    EXPECT_TRUE(TimeUtil::IsNextMinute());
    EXPECT_EQ(TimeUtil::GetRealDateTimeStamp(), 1717632000);
}

TEST_F(TimeUtilTest, IsOtherDayStoresTheDay) {
    TimeUtil::currentDay = 12;
    // The first call finds a day that differs from the stored setting and saves it, so a repeat on
    // the same day is false.
    EXPECT_TRUE(TimeUtil::IsOtherDay());
    EXPECT_EQ(engine::Settings::GetInt("IsOtherDay"), 12);
    EXPECT_FALSE(TimeUtil::IsOtherDay());
}

TEST_F(TimeUtilTest, ZoneClockCarriesTheZoneOffset) {
    const auto& h = TimeHandle::Instance();
    double utc = h.GetTimestamp();
    double shanghai = h.GetTimeStampByZone("Asia/Shanghai");
    EXPECT_NEAR(shanghai - utc, 8 * 3600000.0, 5000);
    // A name that is no zone falls back to UTC with one logged error. The 5 s margin allows for
    // the clock readings being taken one after another.
    EXPECT_NEAR(h.GetTimeStampByZone("../../etc/passwd"), utc, 5000);
    EXPECT_EQ(CountType(engine::LogType::Error), 1);
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
}

}  // namespace
