// The text form of stored local date-times ("yyyy-MM-dd HH:mm:ss.fff"), written and read back on
// the same device.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// Now as local date-time text.
std::string LocalDateTimeText();
/// A moment (Unix seconds) as local date-time text.
std::string LocalDateTimeText(double unixSeconds);
/// Unix seconds of a local date-time text; nullopt when it does not parse.
std::optional<double> ParseLocalDateTime(std::string_view text);

}  // namespace sdk
