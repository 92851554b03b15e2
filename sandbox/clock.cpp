/*
 * Turns day numbers and epoch milliseconds into date texts with plain integer arithmetic, so the
 * time zone of the host plays no part.
 */
#include "sandbox/clock.h"

#include <cstdio>

namespace sandbox {

namespace {

// Civil date from a day count (proleptic Gregorian calendar).
void CivilFromDays(int64_t z, int* y, unsigned* m, unsigned* d) {
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year. Day 0
    // gives era 4, yoe 369, doy 306 and mp 10, hence 1970-01-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (*m <= 2));
}

}  // namespace

std::string DateOfDay(int64_t day) {
    int y;
    unsigned m, d;
    CivilFromDays(day, &y, &m, &d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
}

std::string DateTimeText(int64_t ms) {
    int64_t day = DayOf(ms);
    int64_t inDay = (ms + kZoneOffsetMs) - day * kDayMs;
    int64_t secs = inDay / 1000;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", DateOfDay(day).c_str(), static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

}  // namespace sandbox
