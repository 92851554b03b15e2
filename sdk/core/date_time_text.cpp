/*
 * Writes and reads local date-times to the millisecond. The text carries no time zone, so both
 * directions use the device's current one, and a text read after a zone change can give a
 * different moment.
 */
#include "sdk/core/date_time_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sdk {

std::string LocalDateTimeText() {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return LocalDateTimeText(double(now) / 1000.0);
}

std::string LocalDateTimeText(double unixSeconds) {
    // floor rather than truncation keeps the fraction at or above zero before 1970: -0.25 becomes
    // second -1 plus 750 ms.
    const double whole = std::floor(unixSeconds);
    const auto seconds = static_cast<std::time_t>(whole);
    int millis = static_cast<int>(std::lround((unixSeconds - whole) * 1000));
    // A fraction of 0.9996 rounds to 1000, which would print four digits; it is held at 999
    // instead of carrying into the second.
    if (millis > 999) millis = 999;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

std::optional<double> ParseLocalDateTime(std::string_view text) {
    const std::string copy(text);
    int year, month, day, hour, minute, second, millis = 0, consumed = 0;
    const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n.%3d%n", &year, &month, &day,
                                   &hour, &minute, &second, &consumed, &millis, &consumed);
    // consumed is 19 for a text without milliseconds and 23 with three digits of them; comparing
    // it with the length rejects trailing characters.
    if (fields < 6 || size_t(consumed) != copy.size()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        hour < 0 || minute < 0 || second < 0 || millis < 0)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies; 0 would read summer times as
    // standard time.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1)) return std::nullopt;
    return double(seconds) + millis / 1000.0;
}

}  // namespace sdk
