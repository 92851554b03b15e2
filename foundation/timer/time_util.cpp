/*
 * Keeps a clock that starts at the last server time and advances with the engine's real time.
 * SetServerTime stores the server seconds and the engine time of that moment; the GetReal
 * functions add the time elapsed since, and IsNextDay and IsNextMinute compare the result with the
 * day and minute last seen. Two kinds of day exist side by side: the calendar helpers work on
 * local date-times, while DayNumber counts days at a fixed UTC+8. TimeHandle reads the system
 * clock instead and takes no account of the server time.
 */
#include "foundation/timer/time_util.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

namespace foundation {
namespace chr = std::chrono;

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kUtc8Ms = 28800000;
// Days from 1970-01-01 to 2021-03-06 on the scale of DayNumber, so GetCurDays gives 0 on that
// date.
constexpr int64_t kDay20210306 = 18692;

// Integer division truncates toward zero, so 1 is taken off when there is a remainder and the
// signs differ: -1 / 1000 is 0, but FloorDiv(-1, 1000) is -1. Moments before 1970 thus fall in the
// right second and day.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Parts {
    chr::year_month_day ymd;
    chr::hh_mm_ss<chr::milliseconds> hms;
};

// Flooring to the day keeps dt - day non-negative, so a time before 1970 splits into its own date
// and a normal time of day.
Parts Split(DateTime dt) {
    auto day = chr::floor<chr::days>(dt);
    return {chr::year_month_day{day}, chr::hh_mm_ss<chr::milliseconds>{dt - day}};
}

DateTime Midnight(DateTime dt) {
    return DateTime{chr::floor<chr::days>(dt)};
}

int Weekday(DateTime dt) {
    return int(chr::weekday{chr::floor<chr::days>(dt)}.c_encoding());
}  // Sunday 0

}  // namespace

double TimeUtil::serverTimeStamp = 0;
double TimeUtil::realtimeSinceStartup = 0;
int TimeUtil::currentDay = 0;
int TimeUtil::currentMinute = 0;

// Asks the C library for the zone offset in force at that very second, so daylight saving follows
// the instant converted, and shifts ms by it. In a zone then at UTC+8, 0 becomes 1970-01-01 08:00.
DateTime TimeUtil::FromUnixMs(int64_t ms) {
    std::time_t secs = std::time_t(FloorDiv(ms, 1000));
    std::tm tm{};
    localtime_r(&secs, &tm);
    int64_t offsetMs = int64_t(tm.tm_gmtoff) * 1000;
    return DateTime{chr::milliseconds{ms + offsetMs}};
}

int64_t TimeUtil::ToUnixMs(DateTime dt) {
    Parts p = Split(dt);
    std::tm tm{};
    tm.tm_year = int(p.ymd.year()) - 1900;
    tm.tm_mon = int(unsigned(p.ymd.month())) - 1;
    tm.tm_mday = int(unsigned(p.ymd.day()));
    tm.tm_hour = int(p.hms.hours().count());
    tm.tm_min = int(p.hms.minutes().count());
    tm.tm_sec = int(p.hms.seconds().count());
    // A negative value makes mktime work out for itself whether daylight saving applies to this
    // date.
    tm.tm_isdst = -1;
    // -1 is also the valid result for the second before the epoch, so only errno tells it from a
    // failure; it must be cleared first because success does not reset it.
    errno = 0;
    std::time_t secs = std::mktime(&tm);
    int64_t naiveMs = dt.time_since_epoch().count();
    if (secs == std::time_t(-1) && errno != 0) {
        // Out of the C library's range: use the epoch's offset.
        return naiveMs - since().time_since_epoch().count();
    }
    // mktime works in whole seconds, so the milliseconds are added back here.
    return int64_t(secs) * 1000 + p.hms.subseconds().count();
}

DateTime TimeUtil::since() {
    return FromUnixMs(0);
}

DateTime TimeUtil::MinValue() {
    return DateTime{chr::local_days{chr::year{1} / 1 / 1}};
}

DateTime TimeUtil::Make(int year, int month, int day, int hour, int minute, int second) {
    chr::local_days d{chr::year{year} / chr::month{unsigned(month)} / chr::day{unsigned(day)}};
    return DateTime{d} + chr::hours{hour} + chr::minutes{minute} + chr::seconds{second};
}

std::string TimeUtil::DateText(DateTime dt) {
    auto ymd = Split(dt).ymd;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return buf;
}

void TimeUtil::SetServerTime(int64_t serverTimeMS) {
    // The integer division drops the milliseconds before the conversion: 1999 is stored as 1.
    serverTimeStamp = double(serverTimeMS / 1000);
    realtimeSinceStartup = engine::Time::realtimeSinceStartup();
    // Both clock fields must be stored by now, since GetRealDateTime reads them. Seeding the day
    // and minute here keeps IsNextDay and IsNextMinute from reporting a change merely because the
    // server time arrived.
    Parts p = Split(GetRealDateTime());
    currentDay = int(unsigned(p.ymd.day()));
    currentMinute = int(p.hms.minutes().count());
}

double TimeUtil::GetRealtimeSinceStartup() {
    return engine::Time::realtimeSinceStartup() - realtimeSinceStartup;
}

int64_t TimeUtil::GetRealDateTimeStamp() {
    // Elapsed time is truncated to whole seconds: 100 plus 2.9 gives 102. Before the first
    // SetServerTime this is just the engine's running time.
    return int64_t(serverTimeStamp) + int64_t(GetRealtimeSinceStartup());
}

DateTime TimeUtil::GetRealDateTime() {
    return FromUnixMs(GetRealDateTimeStamp() * 1000);
}

double TimeUtil::GetRealTimeStamp() {
    if (serverTimeStamp == 0) return 0;
    return serverTimeStamp + GetRealtimeSinceStartup();
}

int64_t TimeUtil::GetTimeStamp(DateTime dt) {
    return ToUnixMs(dt);
}

int64_t TimeUtil::DayNumber(int64_t ms) {
    // Adding eight hours first moves the day boundary to 16:00 UTC: 57600000 + 28800000 =
    // 86400000, which is day 1, while one millisecond less is still day 0.
    return FloorDiv(ms + kUtc8Ms, kDayMs);
}

int TimeUtil::GetCurDays() {
    return int(DayNumber(GetRealDateTimeStamp() * 1000) - kDay20210306);
}

int TimeUtil::GetCurDaysFrom(int64_t tm2) {
    return int(DayNumber(GetRealDateTimeStamp() * 1000) - DayNumber(tm2));
}

int TimeUtil::GetTimeStampOffset(int64_t tm1, int64_t tm2) {
    return int(DayNumber(tm1) - DayNumber(tm2));
}

DateTime TimeUtil::StrToDate(std::string_view str) {
    if (str.empty()) return MinValue();
    std::string s(str);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    // %n records how many characters were read and does not count toward the 5 results. The widths
    // are maxima, so "2021-3-6" parses too, but both separators must be the same.
    if (std::sscanf(s.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &mo, &sep2, &d, &used) != 5 || sep1 != sep2 ||
        (sep1 != '-' && sep1 != '/'))
        return MinValue();
    std::string rest = s.substr(size_t(used));
    if (!rest.empty()) {
        int n = 0;
        char t = 0;
        if (std::sscanf(rest.c_str(), "%c%2d:%2d%n", &t, &h, &mi, &n) != 3 || (t != ' ' && t != 'T'))
            return MinValue();
        std::string tail = rest.substr(size_t(n));
        if (!tail.empty()) {
            int m = 0;
            // The seconds must use up the whole tail, so anything after them rejects the text.
            if (std::sscanf(tail.c_str(), ":%2d%n", &sec, &m) != 1 || size_t(m) != tail.size())
                return MinValue();
        }
    }
    chr::year_month_day ymd{chr::year{y}, chr::month{unsigned(mo)}, chr::day{unsigned(d)}};
    // ok() refuses dates that do not exist, such as 30 February. The negative checks are needed
    // because %2d also accepts a sign.
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0) return MinValue();
    return Make(y, mo, d, h, mi, sec);
}

int64_t TimeUtil::StrToTimeStamp(std::string_view str) {
    return GetTimeStamp(StrToDate(str));
}

bool TimeUtil::IsOtherDay() {
    // Compares the cached currentDay and not the clock, so the answer can change only after
    // SetServerTime or IsNextDay has updated that field.
    if (currentDay == engine::Settings::GetInt("IsOtherDay")) return false;
    engine::Settings::SetInt("IsOtherDay", currentDay);
    return true;
}

bool TimeUtil::IsNextDay() {
    if (serverTimeStamp == 0) return false;
    int day = int(unsigned(Split(GetRealDateTime()).ymd.day()));
    if (day == currentDay) return false;
    // Storing the new day uses up the change: with several callers polling, only the first one
    // gets true.
    currentDay = day;
    return true;
}

bool TimeUtil::IsNextMinute() {
    if (serverTimeStamp == 0) return false;
    int minute = int(Split(GetRealDateTime()).hms.minutes().count());
    if (minute == currentMinute) return false;
    currentMinute = minute;
    return true;
}

DateTime TimeUtil::GetWeekFirstDaySun(DateTime dt) {
    return Midnight(dt) - chr::days{Weekday(dt)};
}

std::string TimeUtil::GetWeekFirstDayMon(DateTime dt) {
    int w = Weekday(dt);
    // Sunday is 0 but closes a Monday-based week, so it goes back 6 days; a Wednesday (3) goes
    // back 2.
    return DateText(Midnight(dt) - chr::days{w == 0 ? 6 : w - 1});
}

DateTime TimeUtil::GetWeekLastDaySat(DateTime dt) {
    return Midnight(dt) + chr::days{6 - Weekday(dt)};
}

std::string TimeUtil::GetWeekLastDaySun(DateTime dt) {
    int w = Weekday(dt);
    // A Wednesday (3) goes forward 4 days, and a Sunday is already the end of its week.
    return DateText(Midnight(dt) + chr::days{w == 0 ? 0 : 7 - w});
}

DateTime TimeUtil::GetCurrentMonthLastDay(DateTime dt) {
    auto ymd = Split(dt).ymd;
    // chr::last resolves to the real month length, leap years included: February 2024 gives the
    // 29th.
    return DateTime{chr::local_days{ymd.year() / ymd.month() / chr::last}};
}

TimeHandle::TimeHandle() : startTime(TimeUtil::since()) {}

TimeHandle& TimeHandle::Instance() {
    static TimeHandle h;
    return h;
}

double TimeHandle::GetTimestamp() const {
    return double(chr::duration_cast<chr::milliseconds>(chr::system_clock::now().time_since_epoch()).count());
}

double TimeHandle::GetTimeSince1970(DateTime dateTime) const {
    return double(TimeUtil::ToUnixMs(dateTime));
}

DateTime TimeHandle::GetDateTimeByTimestamp(double timeStamp) const {
    return TimeUtil::FromUnixMs(int64_t(timeStamp));
}

std::string TimeHandle::ParseSecond(int second) {
    // Below 600 seconds the minutes have one digit and need a leading zero: 599 gives "09:59", 600
    // gives "10:00". The argument is expected to be non-negative.
    std::string s = second < 600 ? "0" : "";
    s += std::to_string(second / 60) + ":";
    if (second % 60 <= 9) s += "0";
    s += std::to_string(second % 60);
    return s;
}

namespace {
// Zones of the markets the game serves, none of which keeps daylight saving time, by their fixed
// offset from UTC in minutes. A phone has no zone files to read, and a table needs none.
struct FixedZone {
    const char* id;
    int minutes;
};
constexpr FixedZone kFixedZones[] = {
    {"UTC", 0},
    {"Etc/UTC", 0},
    {"GMT", 0},
    {"Asia/Shanghai", 480},
    {"Asia/Hong_Kong", 480},
    {"Asia/Taipei", 480},
    {"Asia/Singapore", 480},
    {"Asia/Kuala_Lumpur", 480},
    {"Asia/Manila", 480},
    {"Asia/Jakarta", 420},
    {"Asia/Bangkok", 420},
    {"Asia/Ho_Chi_Minh", 420},
    {"Asia/Tokyo", 540},
    {"Asia/Seoul", 540},
    {"Asia/Kolkata", 330},
    {"Asia/Dubai", 240},
    {"Europe/Moscow", 180},
    {"America/Sao_Paulo", -180},
    {"America/Bogota", -300},
    {"America/Lima", -300},
    {"Africa/Lagos", 60},
};
}  // namespace

// Shifts the current time by the zone's offset, for Asia/Tokyo 540 * 60000 = 32400000 ms. The
// result is a clock reading and no longer a Unix timestamp, so GetDateTimeByTimestamp would add
// the local offset on top of it. Ids must match the table exactly.
double TimeHandle::GetTimeStampByZone(const std::string& zone) const {
    double nowMs = GetTimestamp();
    for (const FixedZone& z : kFixedZones)
        if (zone == z.id) return nowMs + double(z.minutes) * 60000.0;
    engine::Log::Error("TimeHandle: unknown time zone \"" + zone + "\"");
    return nowMs;
}

}  // namespace foundation
