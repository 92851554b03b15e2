#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "sandbox/api.h"

namespace sandbox {

namespace {

// Digits with an optional leading minus and, when allowed, one decimal point between digits: no
// blanks, plus signs, hexadecimal, exponents, "inf" or "nan", which strtod would all take.
bool PlainDecimal(const std::string& s, bool fraction) {
    // Only a minus at position 0 is skipped; one further on reaches the last branch, so "-5"
    // passes while "5-" and "--5" fail.
    size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    size_t digitsBefore = 0, digitsAfter = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            (point ? digitsAfter : digitsBefore)++;
        } else if (ch == '.' && fraction && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A point needs digits on both sides: "0.5" passes, while "5.", ".5" and a lone "-" fail.
    return digitsBefore > 0 && (!point || digitsAfter > 0);
}

}  // namespace

// maxLen counts bytes, not characters. An absent key and a null are treated alike, and are a
// problem only when the field is required.
std::string Fields::Text(const char* key, size_t maxLen, bool required) {
    auto it = in_.find(key);
    if (it == in_.end() || it->is_null()) {
        if (required) Problem(std::string(key) + " is missing");
        return "";
    }
    if (!it->is_string()) {
        Problem(std::string(key) + " must be text");
        return "";
    }
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxLen) {
        Problem(std::string(key) + " is longer than " + std::to_string(maxLen));
        return "";
    }
    if (required && s.empty()) Problem(std::string(key) + " is empty");
    return s;
}

// An absent or null value yields the fallback with no problem recorded and no range check, so the
// fallback may lie outside min..max.
int64_t Fields::Int(const char* key, int64_t fallback, int64_t min, int64_t max) {
    auto it = in_.find(key);
    if (it == in_.end() || it->is_null()) return fallback;
    int64_t v = 0;
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        // get<int64_t> would wrap it into a negative number that may well be in range.
        Problem(std::string(key) + " must be within " + std::to_string(min) + ".." + std::to_string(max));
        return fallback;
    }
    if (it->is_number_integer()) {
        v = it->get<int64_t>();
    } else if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        errno = 0;
        long long parsed = std::strtoll(s.c_str(), &end, 10);
        // The length limit counts the minus sign too. errno catches 19 digits that still overflow,
        // such as 9999999999999999999.
        if (!PlainDecimal(s, false) || s.size() > 19 || *end != '\0' || errno != 0) {
            Problem(std::string(key) + " must be an integer");
            return fallback;
        }
        v = parsed;
    } else {
        Problem(std::string(key) + " must be an integer");
        return fallback;
    }
    if (v < min || v > max) {
        Problem(std::string(key) + " must be within " + std::to_string(min) + ".." + std::to_string(max));
        return fallback;
    }
    return v;
}

double Fields::Number(const char* key, double min, double max) {
    auto it = in_.find(key);
    double v = NAN;
    if (it != in_.end() && it->is_number()) {
        v = it->get<double>();
    } else if (it != in_.end() && it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        v = std::strtod(s.c_str(), &end);
        // strtod takes its decimal point from the C locale; where that is a comma it stops at the
        // '.', and the end check turns the value into NAN.
        if (!PlainDecimal(s, true) || *end != '\0') v = NAN;
    }
    if (it == in_.end()) {
        Problem(std::string(key) + " is missing");
    } else if (!std::isfinite(v)) {
        Problem(std::string(key) + " must be a number");
    } else if (v < min || v > max) {
        Problem(std::string(key) + " is out of range");
    }
    // A finite number outside the range is returned as it is, unlike in Int, so only the recorded
    // problem tells the caller about it.
    return std::isfinite(v) ? v : 0;
}

}  // namespace sandbox
