// Keeps credentials out of diagnostics: every SDK log line passes through Mask first.
#pragma once
#include <string>
#include <string_view>

namespace sdk {

/// What a hidden credential shows as.
inline constexpr std::string_view kSecretMask = "******";

/// The credentials this process has learned (access token, authorization value) and the rules that
/// hide them even before they are learned.
class SecretMask {
public:
    /// Hides every later occurrence of `secret` in masked text; values shorter than 6 are ignored.
    static void Remember(std::string_view secret);
    /// Forgets the remembered values (tests).
    static void ForgetAll();
    /// `text` with: remembered secrets, the string values of the JSON members "accessToken",
    /// "authorization", "Authorization", "sdkKey" and "deviceId", and the values of the query keys
    /// "pw" and "token" replaced by kSecretMask.
    static std::string Mask(std::string_view text);
    /// Whether Mask could change `text` (a cheap test that allocates nothing): false means the
    /// text holds no credential.
    static bool MayHold(std::string_view text);
};

}  // namespace sdk
