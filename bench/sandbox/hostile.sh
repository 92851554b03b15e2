#!/usr/bin/env bash
# The sandbox under hostile load on loopback: IDLE connections that never send and SLOW clients that
# trickle a header byte every 3 s are held open (and reopened) while wrk drives POST /api/game/start;
# prints wrk's p99 and errors, then sends SIGTERM under that load and prints how long the exit took.
# Everything is bounded: wrk and the hostile clients stop by themselves.
#   bench/sandbox/hostile.sh [seconds] [idle] [slow] [wrk connections]
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_PER_RUN=${1:-10}
IDLE=${2:-500}
SLOW=${3:-8}
CONNECTIONS=${4:-8}
BUILD=${BUILD:-build/release}
cmake --build "$BUILD" --target reward-sandbox sandbox-hostile-clients >/dev/null
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

"$BUILD/sandbox/reward-sandbox" --port 0 --quiet --db "$WORK/hostile.db" >"$WORK/sandbox.out" 2>&1 &
SANDBOX=$!
PIDS+=("$SANDBOX")
for _ in $(seq 100); do grep -q '^listening on' "$WORK/sandbox.out" && break; sleep 0.05; done
PORT=$(head -1 "$WORK/sandbox.out" | sed 's/.*://')
BASE="http://127.0.0.1:$PORT"
export SANDBOX_TOKEN
SANDBOX_TOKEN=$(curl -s -X POST "$BASE/overseas_account_service/api/account/login" \
  -d '{"data": {"deviceId": "hostile-bench"}}' | sed -n 's/.*"authorization":"\([0-9a-f]*\)".*/\1/p')
[ -n "$SANDBOX_TOKEN" ] || { echo "login failed" >&2; exit 1; }

"$BUILD/bench/sandbox/sandbox-hostile-clients" "$PORT" "$IDLE" "$SLOW" $((SECONDS_PER_RUN + 20)) >"$WORK/hostile.out" &
PIDS+=($!)
sleep 2
OPEN=$(ss -Htn state established "( sport = :$PORT )" | wc -l)
echo "connections open on the server before the run: $OPEN (idle $IDLE, slow $SLOW requested)"

wrk -t2 -c"$CONNECTIONS" -d"${SECONDS_PER_RUN}s" --latency -s bench/sandbox/start.lua \
  "$BASE/overseas_game_service/api/game/start" >"$WORK/wrk.txt"
grep -E 'Requests/sec|Socket errors|Non-2xx|requests in' "$WORK/wrk.txt" || true
awk '$1 == "99%" {print "p99 under hostile load: " $2}' "$WORK/wrk.txt"
ERRORS=$(grep -c -E 'Socket errors|Non-2xx' "$WORK/wrk.txt" || true)
[ "$ERRORS" = 0 ] && echo "failed requests: none" || echo "failed requests: see above"

# SIGTERM while wrk and the hostile clients keep going.
wrk -t2 -c"$CONNECTIONS" -d5s -s bench/sandbox/start.lua "$BASE/overseas_game_service/api/game/start" \
  >"$WORK/wrk2.txt" 2>&1 &
PIDS+=($!)
sleep 1
OPEN=$(ss -Htn state established "( sport = :$PORT )" | wc -l)
T0=$(date +%s.%N)
kill -TERM "$SANDBOX"
wait "$SANDBOX" || true
T1=$(date +%s.%N)
awk -v a="$T0" -v b="$T1" -v o="$OPEN" 'BEGIN { printf "SIGTERM to exit with %d connections open: %.3f s (goal < 2 s)\n", o, b - a }'
tail -1 "$WORK/sandbox.out"
