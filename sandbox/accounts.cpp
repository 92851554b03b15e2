/*
 * Looks up accounts by id or device and handles the secrets tied to them. A login takes a value
 * from NewToken and stores what HashToken makes of it; later UserForToken hashes the token it is
 * given and searches for that hash, so the hash must stay the same for the same input. Failures of
 * the crypto library throw, so no weak or empty token is handed out.
 */
#include "sandbox/accounts.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "sandbox/db.h"

namespace sandbox {

namespace {

// The column order must match the field order of Account, because ReadAccount fills it by
// position. An account without an inviter reads as invitedBy 0.
const char* kSelectAccount =
    "SELECT id, device_id, prd_id, channel, country, email, invite_code, IFNULL(invited_by, 0), ctime "
    "FROM accounts WHERE ";

Account ReadAccount(const Query& q) {
    return {q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Text(6), q.Int(7), q.Int(8)};
}

std::string Hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

void RandomBytes(unsigned char* p, size_t n) {
    if (RAND_bytes(p, static_cast<int>(n)) != 1) throw std::runtime_error("no random bytes");
}

}  // namespace

std::optional<Account> LoadAccount(Connection& conn, int64_t id) {
    static const std::string sql = std::string(kSelectAccount) + "id = ?";
    Query q(conn, sql.c_str());
    q.Bind(id);
    if (!q.Next()) return std::nullopt;
    return ReadAccount(q);
}

std::optional<Account> FindByDevice(Connection& conn, const std::string& deviceId) {
    static const std::string sql = std::string(kSelectAccount) + "device_id = ?";
    Query q(conn, sql.c_str());
    q.Bind(deviceId);
    if (!q.Next()) return std::nullopt;
    return ReadAccount(q);
}

std::string NewToken() {
    unsigned char bytes[32];
    RandomBytes(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string HashToken(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    return Hex(digest, len);
}

std::string RandomText(size_t n, const char* alphabet) {
    std::string chars(alphabet);
    std::vector<unsigned char> bytes(n);
    RandomBytes(bytes.data(), n);
    std::string out;
    // Even only when the alphabet's length divides 256: the 32 characters used for invite codes
    // are each hit by 8 byte values.
    for (unsigned char b : bytes) out.push_back(chars[b % chars.size()]);
    return out;
}

int64_t UserForToken(Connection& conn, const std::string& token, int64_t nowMs, int64_t ttlMs,
                     int64_t* created) {
    if (token.empty() || token.size() > 256) return 0;
    Query q(conn, "SELECT user_id, created FROM sessions WHERE token_hash = ?");
    q.Bind(HashToken(token));
    if (!q.Next()) return 0;
    // A ttlMs of 0 or less means sessions do not expire. A token exactly ttlMs old is still
    // accepted.
    if (ttlMs > 0 && nowMs - q.Int(1) > ttlMs) return 0;
    if (created) *created = q.Int(1);
    return q.Int(0);
}

std::string MaskCredential(const std::string& value) {
    if (value.empty()) return "-";
    // Values of up to 8 characters show nothing but the stars, since four characters would give
    // away half or more.
    return value.substr(0, value.size() > 8 ? 4 : 0) + "****";
}

}  // namespace sandbox
