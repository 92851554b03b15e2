#!/usr/bin/env python3
"""Runs `bubble-game --autoplay --autoplay-levels 8` headless on the stepped clock in a fresh data
folder; it must end by itself with exit code 0 after eight level ends, having met the popup box and
said no to it.
Usage: run_autoplay.py path/to/bubble-game"""
import os
import subprocess
import sys
import tempfile

LEVELS = 8  # the box needs its first-times occasions and an answer before a level ends


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", BR_DATA_DIR=data)
        try:
            run = subprocess.run([game, "--headless", "--stepped", "--autoplay", "--autoplay-levels", str(LEVELS)],
                                 env=env, capture_output=True, text=True, timeout=100)
        except subprocess.TimeoutExpired:
            print("autoplay stalled: no end after 100 s")
            return 1
        log = run.stdout + run.stderr
        ends = [l for l in log.splitlines() if "autoplay: level" in l]
        failures = []
        if run.returncode != 0:
            failures.append(f"exit code {run.returncode}")
        if len(ends) != LEVELS:
            failures.append(f"{len(ends)} level ends instead of {LEVELS}")
        # The popup box opened over play and the bot's no-thanks closed it.
        if not any("buttom_click_cancel" in l and '"page_name":"popbox"' in l for l in log.splitlines()):
            failures.append("the popup box was never said no to")
        print("\n".join(ends))
        if failures:
            print("autoplay failed: " + "; ".join(failures))
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())
