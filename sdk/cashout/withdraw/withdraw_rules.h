// The input rules of the withdrawal view: the e-mail, account number and payee name patterns, and
// the number a DANA account is bound with.
#pragma once
#include <string>
#include <string_view>

namespace sdk {

/// The address matches the e-mail pattern (as typed, not trimmed).
bool IsValidEmail(std::string_view address);
/// The number matches "08" + 7..12 digits.
bool IsAccountWithZero(std::string_view number);
/// The number matches "8" + 8..13 digits.
bool IsAccountWithoutZero(std::string_view number);
/// Either account pattern.
bool IsValidAccount(std::string_view number);
/// 3 to 45 Latin letters or blanks.
bool IsValidPayeeName(std::string_view name);
/// The number sent to the bind request: DANA numbers not of the "08" form get a "0" in front;
/// OVO numbers go as entered.
std::string BindAccountNumber(const std::string& channel, const std::string& number);
/// Blanks and control characters off both ends.
std::string TrimInput(std::string_view text);

}  // namespace sdk
