/*
 * Hides credentials by two kinds of rule: exact values handed to Remember, and values recognised
 * by the JSON member or query key in front of them. Mask works on its own copy, applying the
 * remembered values first, then the member rules, then the query rules. MayHold scans with the
 * same tables and values but looser conditions, so a caller can skip that copy. The remembered
 * list is shared by the whole process and guarded by one mutex.
 */
#include "sdk/core/secret_mask.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace sdk {

namespace {

// Credentials, the device id (it logs in as the player), and the ad mediation key that ships in the
// configuration asset.
constexpr std::array<std::string_view, 5> kSecretMembers = {"accessToken", "authorization", "Authorization",
                                                            "sdkKey", "deviceId"};
constexpr std::array<std::string_view, 2> kSecretQueryKeys = {"pw", "token"};
// Also keeps the empty string out of the list: ReplaceAll would match it at every step and grow
// the text without end.
constexpr size_t kShortestSecret = 6;

struct Remembered {
    std::mutex mutex;
    std::vector<std::string> values;
};

Remembered& State() {
    static Remembered* state = new Remembered;  // logging may outlive static teardown
    return *state;
}

// Searching resumes behind the inserted mask, so a secret made of the mask's own characters is not
// matched again forever.
void ReplaceAll(std::string& text, std::string_view secret) {
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kSecretMask.size()))
        text.replace(at, secret.size(), kSecretMask);
}

// Masks the string value after `"name"` + optional blanks + `:` + optional blanks. `quote` is `"`,
// or `\"` for JSON that travels escaped inside another JSON string.
void MaskJsonMember(std::string& text, std::string_view name, std::string_view quote) {
    const std::string key = std::string(quote) + std::string(name) + std::string(quote);
    auto skipBlanks = [&](size_t i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        return i;
    };
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        size_t i = skipBlanks(at + key.size());
        if (i >= text.size() || text[i] != ':') continue;
        i = skipBlanks(i + 1);
        // Values that are not strings, such as null or a number, have no opening quote and stay as
        // they are.
        if (text.compare(i, quote.size(), quote) != 0) continue;
        const size_t begin = i + quote.size();
        size_t end = begin;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value: for a\"b between plain quotes, all four characters are replaced. In the escaped
        // form the next \" ends it.
        if (quote.size() == 1) {
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        } else {
            end = text.find(quote, begin);
        }
        // When the text breaks off inside the value, end is npos or one past the size; clamping
        // masks up to the end of the text.
        end = std::min(end, text.size());
        text.replace(begin, end - begin, kSecretMask);
    }
}

// Masks the value of `key=` when it starts a query parameter (after '?' or '&').
void MaskQueryValue(std::string& text, std::string_view key) {
    const std::string pattern = std::string(key) + "=";
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) {
        // Without this check "mytoken=" would match the key "token".
        if (at == 0 || (text[at - 1] != '?' && text[at - 1] != '&')) continue;
        const size_t begin = at + pattern.size();
        // In "?pw=abc&x=1" begin is 4 and end is 7, which gives "?pw=******&x=1".
        size_t end = text.find_first_of("&# \t\r\n\"", begin);
        if (end == std::string::npos) end = text.size();
        text.replace(begin, end - begin, kSecretMask);
    }
}

}  // namespace

void SecretMask::Remember(std::string_view secret) {
    if (secret.size() < kShortestSecret) return;
    Remembered& s = State();
    std::lock_guard lock(s.mutex);
    if (std::find(s.values.begin(), s.values.end(), secret) == s.values.end()) s.values.emplace_back(secret);
}

void SecretMask::ForgetAll() {
    Remembered& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
}

std::string SecretMask::Mask(std::string_view text) {
    std::string out(text);
    {
        Remembered& s = State();
        std::lock_guard lock(s.mutex);
        for (const std::string& secret : s.values) ReplaceAll(out, secret);
    }
    for (std::string_view member : kSecretMembers) {
        MaskJsonMember(out, member, "\"");
        MaskJsonMember(out, member, "\\\"");
    }
    for (std::string_view key : kSecretQueryKeys) MaskQueryValue(out, key);
    return out;
}

// Must stay at least as broad as Mask. A bare "token=5" gives true although Mask leaves it alone,
// which costs only a needless copy; a false for text that Mask would change lets a credential
// through in LogList.
bool SecretMask::MayHold(std::string_view text) {
    for (std::string_view member : kSecretMembers)
        if (text.find(member) != std::string_view::npos) return true;
    for (std::string_view key : kSecretQueryKeys)
        for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1))
            if (at + key.size() < text.size() && text[at + key.size()] == '=') return true;
    Remembered& s = State();
    std::lock_guard lock(s.mutex);
    for (const std::string& secret : s.values)
        if (text.find(secret) != std::string_view::npos) return true;
    return false;
}

}  // namespace sdk
