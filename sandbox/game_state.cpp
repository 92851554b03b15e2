/*
 * Keeps one row per user and game code and works out the countdown from it. Callers load the
 * state, change it and save it whole, so both steps belong in one write transaction or a parallel
 * change is lost.
 */
#include "sandbox/game_state.h"

namespace sandbox {

GameState LoadGameState(Connection& conn, int64_t user, const std::string& gameCode) {
    Query q(conn,
            "SELECT pending, double_award, last_paid, lifetime FROM game_state WHERE user_id = ? AND "
            "game_code = ?");
    q.Bind(user).Bind(gameCode);
    GameState s;
    if (!q.Next()) return s;
    s.pending = Award::Load(q.Text(0));
    s.doublable = Award::Load(q.Text(1));
    s.lastPaid = q.Int(2);
    s.lifetime = q.Int(3);
    return s;
}

void SaveGameState(Connection& conn, int64_t user, const std::string& gameCode, const GameState& s) {
    Query q(
        conn,
        "INSERT INTO game_state (user_id, game_code, pending, double_award, last_paid, lifetime) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (user_id, game_code) DO UPDATE SET pending = "
        "excluded.pending, "
        "double_award = excluded.double_award, last_paid = excluded.last_paid, lifetime = excluded.lifetime");
    q.Bind(user).Bind(gameCode);
    // An empty optional is written as NULL, which also erases a prize stored earlier.
    s.pending ? q.Bind(s.pending->Store()) : q.BindNull();
    s.doublable ? q.Bind(s.doublable->Store()) : q.BindNull();
    q.Bind(s.lastPaid).Bind(s.lifetime).Run();
}

int64_t CountdownLeft(const GameRule& rule, const GameState& state, int64_t nowMs) {
    if (rule.countdown <= 0 || state.lastPaid == 0) return 0;
    int64_t leftMs = state.lastPaid + static_cast<int64_t>(rule.countdown) * 1000 - nowMs;
    // Rounds up so that 0 means the wait is really over: with 19500 ms left, (19500 + 999) / 1000
    // gives 20.
    return leftMs > 0 ? (leftMs + 999) / 1000 : 0;
}

}  // namespace sandbox
