// Accounts and their sessions. Tokens are random and kept only as SHA-256 hashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sandbox {

class Connection;

// One player of the sandbox.
struct Account {
    int64_t id = 0;
    std::string deviceId;
    std::string prdId;
    std::string channel;
    std::string country;
    std::string email;
    std::string inviteCode;
    int64_t invitedBy = 0;
    int64_t ctime = 0;
};

// The account with that id, if any.
std::optional<Account> LoadAccount(Connection& conn, int64_t id);

// The account of a device, if any.
std::optional<Account> FindByDevice(Connection& conn, const std::string& deviceId);

// A fresh random token (64 hexadecimal characters).
std::string NewToken();

// The stored form of a token.
std::string HashToken(const std::string& token);

// Random text of n characters from the given alphabet.
std::string RandomText(size_t n, const char* alphabet);

// The user a token belongs to, or 0 when it is unknown or older than ttlMs; its creation time goes to
// created.
int64_t UserForToken(Connection& conn, const std::string& token, int64_t nowMs, int64_t ttlMs,
                     int64_t* created = nullptr);

// Shows only the first four characters of a credential, for log lines.
std::string MaskCredential(const std::string& value);

}  // namespace sandbox
