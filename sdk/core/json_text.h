// JSON text in and out for data that comes from outside: parsing never throws and refuses absurd
// nesting; writing never throws on invalid UTF-8.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sdk {

/// Deepest nesting of arrays and objects accepted from outside; real answers stay far below it.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text`; false (with the reason) for malformed JSON or nesting deeper than kMaxJsonDepth.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

/// Compact JSON text; invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const nlohmann::json& value);

}  // namespace sdk
