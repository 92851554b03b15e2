#!/usr/bin/env python3
"""Checks that desktop-only facilities stay in the engine's platform backends.

An Android build swaps only the backends in engine/io and engine/platform; everywhere else code
must not use the file system directly (std::filesystem, file streams), read the environment (getenv)
or name system folders (/usr/share). Allowed: engine/io, files of engine/platform named *desktop*,
and the desktop entry app/desktop. KNOWN lists places that are still to move behind a backend;
the check fails on any other finding, and on a KNOWN entry that no longer has one (remove it).
Usage: tools/check_platform.py [repo root]
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_coroutines import without_comments  # noqa: E402

SCANNED = ["engine", "foundation", "localisation", "sdk", "game", "app"]
PATTERN = re.compile(r"std::filesystem|<filesystem>|\b[io]?fstream\b|(?<![A-Za-z0-9])(?:SDL_)?getenv\b|/usr/share")
# Places owned by other work (by file name, so a move keeps them), each with what it should use.
KNOWN = {}


def allowed(path):
    if path.startswith(("engine/io/", "app/desktop/")):
        return True
    return path.startswith("engine/platform/") and "desktop" in os.path.basename(path)


def findings(root):
    out = {}
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                if allowed(rel):
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for number, (line, code) in enumerate(zip(text.split("\n"), without_comments(text).split("\n")), 1):
                    if PATTERN.search(code):
                        out.setdefault(rel, []).append(f"{rel}:{number}: {line.strip()}")
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = findings(root)
    failed = False
    for rel, lines in sorted(found.items()):
        if os.path.basename(rel) in KNOWN:
            print(f"known, to move behind a backend ({KNOWN[os.path.basename(rel)]}): {len(lines)} line(s) in {rel}")
            continue
        failed = True
        print("\n".join(lines))
    for rel in sorted(set(KNOWN) - {os.path.basename(r) for r in found}):
        failed = True
        print(f"{rel} no longer uses a desktop-only facility: remove it from KNOWN in {__file__}")
    if failed:
        print("check_platform: desktop-only facilities outside the platform backends (see above)")
        return 1
    print("check_platform: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
