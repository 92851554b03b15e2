/*
 * Creates the SQLite tables and indexes in one batch of SQL. CreateSchema can run again on a
 * database that already has them, as existing objects are left alone. For the same reason, a
 * column added to the text here does not reach a database file made earlier.
 */
#include "sandbox/schema.h"

#include "sandbox/db.h"

namespace sandbox {

// Money columns hold millionths of a unit (micros) so sums stay exact.
void CreateSchema(Connection& conn) {
    // The keys carry rules that queries depend on. The upserts in Book, AddPlay and SaveSignIn
    // name the primary keys of balances, plays and signin as their conflict target, so changing
    // such a key breaks those statements. The CHECK on balances.amount backs up the test in Book:
    // a negative amount fails the statement. The key of idempotent_answers allows one answer per
    // user and key, while two users may use the same key. In a table WITHOUT ROWID whose key
    // starts with user_id, the rows of one user lie together.
    conn.Exec(R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  prd_id TEXT NOT NULL DEFAULT '',
  channel TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  invite_code TEXT NOT NULL UNIQUE,
  invited_by INTEGER REFERENCES accounts(id),
  conversion TEXT NOT NULL DEFAULT '',
  ctime INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS accounts_invited_by ON accounts(invited_by);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES accounts(id),
  created INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS balances (
  user_id INTEGER NOT NULL REFERENCES accounts(id),
  code TEXT NOT NULL,
  amount INTEGER NOT NULL CHECK (amount >= 0),
  total_add INTEGER NOT NULL,
  PRIMARY KEY (user_id, code)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS ledger (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  code TEXT NOT NULL,
  delta INTEGER NOT NULL,
  after INTEGER NOT NULL,
  reason TEXT NOT NULL,
  ctime INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_user ON ledger(user_id, code);
CREATE TABLE IF NOT EXISTS plays (
  user_id INTEGER NOT NULL,
  game_code TEXT NOT NULL,
  day INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  ads INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, game_code, day)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS plays_day ON plays(day, user_id);
CREATE TABLE IF NOT EXISTS game_state (
  user_id INTEGER NOT NULL,
  game_code TEXT NOT NULL,
  pending TEXT,
  double_award TEXT,
  last_paid INTEGER NOT NULL DEFAULT 0,
  lifetime INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, game_code)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS signin (
  user_id INTEGER PRIMARY KEY,
  claimed INTEGER NOT NULL,
  last_day INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS task_claims (
  user_id INTEGER NOT NULL,
  game_code TEXT NOT NULL,
  day INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  period INTEGER NOT NULL,
  PRIMARY KEY (user_id, game_code, day)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS credits (
  user_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  key INTEGER NOT NULL,
  PRIMARY KEY (user_id, kind, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  business TEXT NOT NULL,
  tier_id INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  withdraw_type TEXT NOT NULL,
  day INTEGER NOT NULL,
  ctime INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS withdrawals_user ON withdrawals(user_id, business);
CREATE TABLE IF NOT EXISTS withdraw_accounts (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  withdraw_type TEXT NOT NULL,
  payee_account TEXT NOT NULL,
  payee_name TEXT NOT NULL,
  UNIQUE (user_id, withdraw_type, payee_account)
);
CREATE TABLE IF NOT EXISTS idempotent_answers (
  user_id INTEGER NOT NULL,
  key TEXT NOT NULL,
  path TEXT NOT NULL,
  answer TEXT NOT NULL,
  ctime INTEGER NOT NULL,
  PRIMARY KEY (user_id, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cards (
  user_id INTEGER PRIMARY KEY,
  card_number TEXT NOT NULL,
  cvc TEXT NOT NULL,
  expiry TEXT NOT NULL,
  card_id TEXT NOT NULL
);
)sql");
}

}  // namespace sandbox
