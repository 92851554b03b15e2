// Days of the sandbox roll over at midnight UTC+8, the time zone the SDK counts its days in.
#pragma once

#include <cstdint>
#include <string>

namespace sandbox {

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kZoneOffsetMs = 8 * 3600 * 1000;

// Day number (days since 1970-01-01 in UTC+8) of a time in milliseconds since the epoch.
inline int64_t DayOf(int64_t ms) {
    int64_t local = ms + kZoneOffsetMs;
    return local >= 0 ? local / kDayMs : -((-local + kDayMs - 1) / kDayMs);
}

// Epoch milliseconds at which a day begins.
inline int64_t DayStartMs(int64_t day) {
    return day * kDayMs - kZoneOffsetMs;
}

// "yyyy-MM-dd" of a day number.
std::string DateOfDay(int64_t day);

// "yyyy-MM-dd HH:mm:ss" in UTC+8.
std::string DateTimeText(int64_t ms);

}  // namespace sandbox
