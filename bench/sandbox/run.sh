#!/usr/bin/env bash
# Throughput and p99 latency of POST /api/game/start on the sandbox (token checked, SQLite read)
# beside a bare cpp-httplib endpoint answering fixed JSON, both driven by wrk on loopback.
# The two are measured in alternation, ROUNDS times each, and the medians are compared, so a burst of
# other load on the machine does not decide the ratio.
#   bench/sandbox/run.sh [seconds per run] [connections] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_PER_RUN=${1:-5}
CONNECTIONS=${2:-8}
ROUNDS=${3:-3}
BUILD=${BUILD:-build/release}
cmake --build "$BUILD" --target reward-sandbox sandbox-bare-server >/dev/null
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts a server in the background, waits for its "listening on" line, prints the port.
start_server() {
  local out="$WORK/$1.out"; shift
  "$@" >"$out" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do
    if grep -q '^listening on' "$out"; then head -1 "$out" | sed 's/.*://'; return; fi
    sleep 0.05
  done
  echo "server did not start: $(cat "$out")" >&2
  exit 1
}

# Runs wrk; prints "requests-per-second p99-in-ms".
measure() {
  local url=$1 out="$WORK/wrk.txt"
  wrk -t2 -c"$CONNECTIONS" -d"${SECONDS_PER_RUN}s" --latency -s bench/sandbox/start.lua "$url" >"$out"
  local rps p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$out")
  p99=$(awk '$1 == "99%" {v=$2; if (v ~ /us$/) {sub("us","",v); v/=1000} else if (v ~ /ms$/) {sub("ms","",v)} else if (v ~ /s$/) {sub("s","",v); v*=1000}; print v}' "$out")
  if grep -q 'Non-2xx' "$out"; then echo "non-2xx answers: $(cat "$out")" >&2; exit 1; fi
  echo "$rps $p99"
}

SANDBOX_PORT=$(start_server sandbox "$BUILD/sandbox/reward-sandbox" --port 0 --db "$WORK/bench.db" ${SANDBOX_FLAGS:-})
BARE_PORT=$(start_server bare "$BUILD/bench/sandbox/sandbox-bare-server" 0)

LOGIN=$(curl -s -X POST "http://127.0.0.1:$SANDBOX_PORT/overseas_account_service/api/account/login" \
  -H 'Content-Type: application/json' -d '{"data": {"deviceId": "bench-device"}}')
export SANDBOX_TOKEN
SANDBOX_TOKEN=$(sed -n 's/.*"authorization":"\([0-9a-f]*\)".*/\1/p' <<<"$LOGIN")
[ -n "$SANDBOX_TOKEN" ] || { echo "login failed: $LOGIN" >&2; exit 1; }
CHECK=$(curl -s -X POST "http://127.0.0.1:$SANDBOX_PORT/overseas_game_service/api/game/start" \
  -H "Authorization: $SANDBOX_TOKEN" -d '{"data": {"gameCode": "LuckyWheel"}}')
grep -q '"code":0' <<<"$CHECK" || { echo "start refused: $CHECK" >&2; exit 1; }

S_URL="http://127.0.0.1:$SANDBOX_PORT/overseas_game_service/api/game/start"
B_URL="http://127.0.0.1:$BARE_PORT/overseas_game_service/api/game/start"
: >"$WORK/sandbox.txt"
: >"$WORK/bare.txt"
for _ in $(seq "$ROUNDS"); do
  measure "$S_URL" >>"$WORK/sandbox.txt"
  measure "$B_URL" >>"$WORK/bare.txt"
done
# Median of a column of a results file.
median() { sort -g -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'; }
S_RPS=$(median "$WORK/sandbox.txt" 1); S_P99=$(median "$WORK/sandbox.txt" 2)
B_RPS=$(median "$WORK/bare.txt" 1); B_P99=$(median "$WORK/bare.txt" 2)

printf '%-34s %12s %10s\n' "median of $ROUNDS (wrk -c$CONNECTIONS, ${SECONDS_PER_RUN}s)" "req/s" "p99 ms"
printf '%-34s %12.0f %10.2f\n' "sandbox /api/game/start" "$S_RPS" "$S_P99"
printf '%-34s %12.0f %10.2f\n' "bare cpp-httplib fixed JSON" "$B_RPS" "$B_P99"
awk -v s="$S_RPS" -v b="$B_RPS" 'BEGIN { r = s / b; printf "throughput ratio sandbox/bare: %.2f (goal >= 0.50) %s\n", r, (r >= 0.5 ? "met" : "NOT met") }'
