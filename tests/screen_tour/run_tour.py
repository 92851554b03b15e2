#!/usr/bin/env python3
"""Runs `bubble-game --tour DIR` headless in a fresh data folder and checks that it exits 0 and
wrote exactly one PNG per screen, named after the screen.
Usage: run_tour.py path/to/bubble-game [culture]"""
import os
import subprocess
import sys
import tempfile

SCREENS = ["loading", "main_menu", "settings", "level_start", "pop", "win", "pause", "revival", "restart",
           "popup_box", "bubble_box", "float_box", "settlement", "diagnostics"]


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as shots:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", BR_DATA_DIR=data)
        if len(sys.argv) > 2:
            env["BR_CULTURE"] = sys.argv[2]
        run = subprocess.run([game, "--tour", shots], env=env, capture_output=True, text=True, timeout=600)
        failures = []
        if run.returncode != 0:
            failures.append(f"exit code {run.returncode}")
        written = sorted(f for f in os.listdir(shots))
        missing = [s for s in SCREENS if s + ".png" not in written]
        if missing:
            failures.append("no shot of " + ", ".join(missing))
        empty = [f for f in written if os.path.getsize(os.path.join(shots, f)) == 0]
        if empty:
            failures.append("empty files " + ", ".join(empty))
        if failures:
            tour_lines = [l for l in (run.stdout + run.stderr).splitlines() if "tour" in l]
            print("\n".join(tour_lines[-20:]))
            print("screen tour failed: " + "; ".join(failures))
            return 1
        print("screen tour: " + ", ".join(written))
        return 0


if __name__ == "__main__":
    sys.exit(main())
