// Per-user state of one game code: the prize drawn for the next play, the last prize while it can
// still be doubled, the time of the last payout and the number of plays ever paid.
#pragma once

#include <optional>
#include <string>

#include "sandbox/rewards.h"

namespace sandbox {

// The stored state of one game code for one user.
struct GameState {
    std::optional<Award> pending;
    std::optional<Award> doublable;
    int64_t lastPaid = 0;
    int64_t lifetime = 0;
};

// The stored state (empty when the game was never started).
GameState LoadGameState(Connection& conn, int64_t user, const std::string& gameCode);

// Writes the whole state back (inside a write transaction).
void SaveGameState(Connection& conn, int64_t user, const std::string& gameCode, const GameState& state);

// Seconds left before the next play may pay (0 when none).
int64_t CountdownLeft(const GameRule& rule, const GameState& state, int64_t nowMs);

}  // namespace sandbox
