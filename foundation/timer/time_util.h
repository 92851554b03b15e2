// Date-time helpers kept with the timer service: a server-synchronised clock, UTC+8 day numbers,
// week and month boundaries. Date-times are local wall-clock times (DateTime).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

/// A local wall-clock date-time with millisecond resolution.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

/// The server-synchronised clock and calendar helpers (static).
class TimeUtil {
public:
    /// Seconds of the last server time (0 until set).
    static double serverTimeStamp;
    /// The engine's real time when the server time was set.
    static double realtimeSinceStartup;
    /// Day of month and minute last seen by SetServerTime / IsNextDay / IsNextMinute.
    static int currentDay, currentMinute;

    /// 1970-01-01 00:00 as local time.
    static DateTime since();
    /// The smallest date-time, returned for texts that do not parse.
    static DateTime MinValue();

    /// Local date-time of a Unix millisecond timestamp.
    static DateTime FromUnixMs(int64_t ms);
    /// Unix milliseconds of a local date-time.
    static int64_t ToUnixMs(DateTime dt);
    /// Builds a local date-time from its parts.
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// "yyyy-MM-dd".
    static std::string DateText(DateTime dt);

    static void SetServerTime(int64_t serverTimeMS);
    /// Real seconds since the server time was set.
    static double GetRealtimeSinceStartup();
    /// Local date-time of the server time plus whole elapsed seconds.
    static DateTime GetRealDateTime();
    /// That moment as whole Unix seconds.
    static int64_t GetRealDateTimeStamp();
    /// 0 until the server time is set, else server seconds plus elapsed real seconds.
    static double GetRealTimeStamp();
    /// Milliseconds from the epoch to dt.
    static int64_t GetTimeStamp(DateTime dt);
    /// Today's UTC+8 day number counted from 2021-03-06.
    static int GetCurDays();
    /// Today's UTC+8 day number minus that of the millisecond timestamp tm2.
    static int GetCurDaysFrom(int64_t tm2);
    /// UTC+8 day number of tm1 minus that of tm2 (millisecond timestamps).
    static int GetTimeStampOffset(int64_t tm1, int64_t tm2);
    /// The UTC+8 day number of a millisecond timestamp.
    static int64_t DayNumber(int64_t ms);
    /// Parses "yyyy-MM-dd", "yyyy/MM/dd", optionally followed by " HH:mm[:ss]" or "THH:mm[:ss]".
    static DateTime StrToDate(std::string_view str);
    static int64_t StrToTimeStamp(std::string_view str);
    /// True (and stored under "IsOtherDay") when currentDay differs from the stored day.
    static bool IsOtherDay();
    /// True once per change of the day of month of GetRealDateTime (false without server time).
    static bool IsNextDay();
    /// The same for the minute.
    static bool IsNextMinute();
    /// Sunday 00:00 that starts dt's week.
    static DateTime GetWeekFirstDaySun(DateTime dt);
    /// "yyyy-MM-dd" of the Monday of dt's week (a Sunday belongs to the week begun six days earlier).
    static std::string GetWeekFirstDayMon(DateTime dt);
    /// Saturday 00:00 that ends dt's Sunday-based week.
    static DateTime GetWeekLastDaySat(DateTime dt);
    /// "yyyy-MM-dd" of the Sunday that ends dt's Monday-based week.
    static std::string GetWeekLastDaySun(DateTime dt);
    /// The last day of dt's month, 00:00.
    static DateTime GetCurrentMonthLastDay(DateTime dt);
};

/// Millisecond timestamps and minute:second texts.
class TimeHandle {
public:
    static TimeHandle& Instance();
    /// The epoch as local time, taken when the instance was made.
    DateTime startTime;

    /// Unix milliseconds now.
    double GetTimestamp() const;
    /// Milliseconds from the epoch to dateTime.
    double GetTimeSince1970(DateTime dateTime) const;
    /// The local date-time timeStamp milliseconds after the epoch.
    DateTime GetDateTimeByTimestamp(double timeStamp) const;
    /// "mm:ss" with minutes unbounded: 65 -> "01:05", 3600 -> "60:00".
    static std::string ParseSecond(int second);
    /// Wall-clock time of the time zone with that id, in milliseconds from 1970-01-01 of that clock;
    /// the zones known are the fixed-offset ones of the game's markets (others log and give UTC).
    double GetTimeStampByZone(const std::string& zone) const;

private:
    TimeHandle();
};

}  // namespace foundation
