/*
 * Checks and normalises what the player types, without any state besides the compiled patterns,
 * which are built once on first use. Match compares the whole text, so a valid part inside a
 * longer text is not enough.
 */
#include "sdk/cashout/withdraw/withdraw_rules.h"

#include <regex>

namespace sdk {

namespace {

// Longer texts cannot match (an address has at most 254 characters; the other patterns bound
// their own length). The cap also keeps the recursive regex engine off a 10 kB input.
constexpr size_t kMaxEmail = 254;
// Longest text of either pattern: "08" plus 12 digits, or "8" plus 13.
constexpr size_t kMaxAccount = 14;
constexpr size_t kMaxName = 45;

bool Match(std::string_view text, size_t maxLength, const std::regex& pattern) {
    if (text.size() > maxLength) return false;
    return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace

bool IsValidEmail(std::string_view address) {
    static const std::regex pattern(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)");
    return Match(address, kMaxEmail, pattern);
}

bool IsAccountWithZero(std::string_view number) {
    static const std::regex pattern("^08[0-9]{7,12}$");
    return Match(number, kMaxAccount, pattern);
}

bool IsAccountWithoutZero(std::string_view number) {
    static const std::regex pattern("^8[0-9]{8,13}$");
    return Match(number, kMaxAccount, pattern);
}

bool IsValidAccount(std::string_view number) {
    return IsAccountWithZero(number) || IsAccountWithoutZero(number);
}

bool IsValidPayeeName(std::string_view name) {
    static const std::regex pattern("^[A-Za-z ]{3,45}$");
    return Match(name, kMaxName, pattern);
}

// For DANA "8123456789" becomes "08123456789". It does not validate: an empty DANA number becomes
// "0", so check with IsValidAccount first.
std::string BindAccountNumber(const std::string& channel, const std::string& number) {
    if (channel == "DANA" && !IsAccountWithZero(number)) return "0" + number;
    return number;
}

std::string TrimInput(std::string_view text) {
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be negative
    // there and be trimmed as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace sdk
