/*
 * Percent-encodes text byte by byte and joins encoded pairs into a query string.
 */
#include "engine/net/url_encode.h"

namespace engine::net {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so a byte above 127 shifts to an index of 8 to 15, not a negative one; UTF-8 bytes
    // C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        // Each pair adds at least '=', so out is empty only before the first.
        if (!out.empty()) out += '&';
        out += UrlEncode(key);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

}  // namespace engine::net
