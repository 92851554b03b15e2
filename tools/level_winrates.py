#!/usr/bin/env python3
"""Plays the levels with the auto-player over many seeds, headless, and prints the win rates.

    python3 tools/level_winrates.py [--seeds 20] [--levels 1-30] [--jobs 8] [--first-seed 1]
                                    [--smallest-runs 20] [--earned]

Greedy bot (biggest group): each level is played on its own from the level start with the goal of
the level before banked (the desktop game's --level N), once per seed; the table gives its win
rate per level. Careless bot (smallest group of two or more): whole runs from level 1, once per
seed; the table gives the level each run was lost on. --earned also prints, per level, the points
the greedy bot earned (sorted), which is what the goals in tools/gen_levels.py are set from.
Needs the release build (build/release/app/bubble-game).
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "app", "bubble-game")
LINE = re.compile(r"autoplay: level (\d+) (won|lost), earned (-?\d+) of (-?\d+) needed")


def play(args):
    """Runs the game once; returns [(level, won, earned, needed)] in order."""
    game, level, seed, policy, levels = args
    with tempfile.TemporaryDirectory(prefix="br-winrate-") as data:
        # No reward server (a closed port): reward popups would stop the bot, the board is the same.
        env = dict(os.environ, BR_OFFLINE="1", BR_REWARD_SERVER="http://127.0.0.1:9", BR_DATA_DIR=data,
                   SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        cmd = [game, "--headless", "--stepped", "--autoplay", "--autoplay-levels", str(levels),
               "--seed", str(seed), "--frames", str(60 * 240 * levels)]
        if level > 1:
            cmd += ["--level", str(level)]
        if policy == "smallest":
            cmd += ["--autoplay-policy", "smallest"]
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, errors="replace", timeout=600)
    ends = []
    for line in (out.stdout + out.stderr).splitlines():
        m = LINE.search(line)
        if m:
            ends.append((int(m.group(1)), m.group(2) == "won", int(m.group(3)), int(m.group(4))))
    return ends


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--levels", default="1-30")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--smallest-runs", type=int, default=20)
    ap.add_argument("--earned", action="store_true")
    ap.add_argument("--game", default=GAME, help="the game executable")
    ap.add_argument("--policy", default="biggest", choices=["biggest", "smallest"],
                    help="the bot of the per-level table")
    a = ap.parse_args()
    lo, hi = (int(x) for x in a.levels.split("-"))
    seeds = range(a.first_seed, a.first_seed + a.seeds)
    if not os.path.exists(a.game):
        sys.exit(f"{a.game} not found: build the release preset first")

    greedy = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = {pool.submit(play, (a.game, lv, s, a.policy, 1)): lv for lv in range(lo, hi + 1) for s in seeds}
        careless = [pool.submit(play, (a.game, 1, s, "smallest", 6)) for s in
                    range(a.first_seed, a.first_seed + a.smallest_runs)]
        for f, lv in jobs.items():
            greedy.setdefault(lv, []).extend(e for e in f.result() if e[0] == lv)
        lost_at = []
        for f in careless:
            ends = f.result()
            lost = [e[0] for e in ends if not e[1]]
            lost_at.append(lost[0] if lost else None)

    print(f"{'Greedy bot (biggest group)' if a.policy == 'biggest' else 'Careless bot (smallest group)'}"
          ", one level per run, previous goal banked")
    print(f"{'level':>5} {'runs':>4} {'won':>4} {'win %':>6} {'needed':>7} {'earned min/median/max':>24}")
    band = {"1-10": [0, 0], "11-19": [0, 0], "20-30": [0, 0]}
    for lv in range(lo, hi + 1):
        ends = greedy.get(lv, [])
        won = sum(1 for e in ends if e[1])
        earned = sorted(e[2] for e in ends)
        needed = ends[0][3] if ends else 0
        rate = 100 * won / len(ends) if ends else 0
        spread = f"{earned[0]}/{earned[len(earned) // 2]}/{earned[-1]}" if earned else "-"
        print(f"{lv:>5} {len(ends):>4} {won:>4} {rate:>6.1f} {needed:>7} {spread:>24}")
        key = "1-10" if lv <= 10 else "11-19" if lv <= 19 else "20-30" if lv <= 30 else None
        if key:
            band[key][0] += won
            band[key][1] += len(ends)
        if a.earned:
            print(f"      earned: {earned}")
    for key, (won, runs) in band.items():
        if runs:
            print(f"levels {key}: {won}/{runs} won, {100 * won / runs:.1f} %")
    print()
    print("Careless bot (smallest group), whole runs from level 1")
    counts = {}
    for l in lost_at:
        counts[l] = counts.get(l, 0) + 1
    for l in sorted(counts, key=lambda x: (x is None, x)):
        print(f"  lost on level {l}: {counts[l]} runs" if l else f"  no loss in 6 levels: {counts[l]} runs")
    before6 = sum(1 for l in lost_at if l is not None and l < 6)
    print(f"  lost before level 6: {before6}/{len(lost_at)}")


if __name__ == "__main__":
    main()
