/*
 * Reads and books balances. Book starts from ReadBalance, refuses a debit that would go below
 * zero, then writes the new balance and its ledger row; a zero delta writes neither.
 */
#include "sandbox/money.h"

#include "sandbox/db.h"

namespace sandbox {

Balance ReadBalance(Connection& conn, int64_t user, const std::string& code) {
    Query q(conn, "SELECT amount, total_add FROM balances WHERE user_id = ? AND code = ?");
    q.Bind(user).Bind(code);
    if (!q.Next()) return {};
    return {q.Int(0), q.Int(1)};
}

bool Book(Connection& conn, int64_t user, const std::string& code, int64_t delta, const std::string& reason,
          int64_t nowMs) {
    Balance b = ReadBalance(conn, user, code);
    int64_t after = b.amount + delta;
    if (after < 0) return false;
    if (delta == 0) return true;
    Query up(
        conn,
        "INSERT INTO balances (user_id, code, amount, total_add) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (user_id, code) DO UPDATE SET amount = excluded.amount, total_add = excluded.total_add");
    // Only credits raise total_add: from amount 500 and total 900, a delta of -200 stores 300 and
    // 900, a delta of 200 stores 700 and 1100.
    up.Bind(user).Bind(code).Bind(after).Bind(b.totalAdd + (delta > 0 ? delta : 0)).Run();
    Query log(conn,
              "INSERT INTO ledger (user_id, code, delta, after, reason, ctime) VALUES (?, ?, ?, ?, ?, ?)");
    log.Bind(user).Bind(code).Bind(delta).Bind(after).Bind(reason).Bind(nowMs).Run();
    return true;
}

}  // namespace sandbox
