#!/usr/bin/env python3
"""Reruns every generator into a copy of tools/ and resources/ (their outputs removed) and fails on any
difference.

    python3 tools/check_generated.py

Generated files are changed by changing their generator and rerunning it, never by hand; this check
is how a hand edit (or a generator that no longer reproduces the tree) shows up.
"""

import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Every generator that writes into resources/, with its arguments.
GENERATORS = [
    ["tools/gen_assets.py"],
    ["tools/gen_game_prefabs.py"],
    ["tools/gen_levels.py"],
]
# What gen_assets.py owns under resources/: every file of these (ASSETS.md says so). The other
# generators own the JSON files carrying their "generated" marker.
ASSET_OUTPUTS = ["Sprites", "Sounds", "ASSETS.md"]


def differences(left, right, prefix=""):
    """Paths that differ between two trees, or exist in one only."""
    cmp = filecmp.dircmp(left, right)
    out = [f"{prefix}{name} (only in the tree)" for name in cmp.left_only]
    out += [f"{prefix}{name} (only in the generated copy)" for name in cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(left, right, cmp.common_files, shallow=False)
    out += [f"{prefix}{name}" for name in mismatch + errors]
    for sub in cmp.common_dirs:
        out += differences(os.path.join(left, sub), os.path.join(right, sub), f"{prefix}{sub}/")
    return out


def remove_outputs(resources):
    """Removes what the generators write, so that a file none of them writes any more stays only in the tree."""
    for name in ASSET_OUTPUTS:
        path = os.path.join(resources, name)
        if os.path.isdir(path):
            shutil.rmtree(path)
        elif os.path.exists(path):
            os.remove(path)
    generators = {command[0] for command in GENERATORS}
    for folder, _, files in os.walk(resources):
        for name in files:
            path = os.path.join(folder, name)
            if not name.endswith(".json"):
                continue
            try:
                with open(path, encoding="utf-8") as f:
                    doc = json.load(f)
            except ValueError:
                continue  # not a generator's output; compared as it is
            if isinstance(doc, dict) and doc.get("generated") in generators:
                os.remove(path)


def main():
    with tempfile.TemporaryDirectory(prefix="check_generated_") as tmp:
        for folder in ("tools", "resources"):
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(tmp, folder),
                            ignore=shutil.ignore_patterns("__pycache__"))
        remove_outputs(os.path.join(tmp, "resources"))
        for command in GENERATORS:
            run = subprocess.run([sys.executable] + command, cwd=tmp, capture_output=True, text=True)
            if run.returncode != 0:
                print(f"check_generated: {' '.join(command)} failed:\n{run.stdout}{run.stderr}")
                return 1
        found = differences(os.path.join(ROOT, "resources"), os.path.join(tmp, "resources"), "resources/")
    for path in found:
        print(f"check_generated: {path} differs from what its generator writes")
    if found:
        print("check_generated: change the generator and rerun it instead of editing its output")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
