// Balances and the ledger. Every change of a balance is one ledger row written in the caller's
// transaction, so a balance always equals the sum of its ledger rows.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace sandbox {

class Connection;

// Amounts are stored as millionths of a unit.
inline int64_t ToMicros(double amount) {
    return std::llround(amount * 1e6);
}
inline double FromMicros(int64_t micros) {
    return static_cast<double>(micros) / 1e6;
}

// A balance of one account code (a coin sysCode or a withdrawal business).
struct Balance {
    int64_t amount = 0;
    int64_t totalAdd = 0;
};

// The balance of user for code; zero when nothing was ever booked.
Balance ReadBalance(Connection& conn, int64_t user, const std::string& code);

// Books delta (negative for a debit) inside an open write transaction. Returns false, changing nothing,
// when a debit would take the balance below zero.
bool Book(Connection& conn, int64_t user, const std::string& code, int64_t delta, const std::string& reason,
          int64_t nowMs);

}  // namespace sandbox
