#!/usr/bin/env python3
"""Checks the layering of the source tree from its #include lines.

Every folder with sources is one library. The check fails when
  - two folders include each other, or folders include each other in a longer cycle;
  - a folder includes a layer above its own (engine < foundation < localisation < sdk < game < app);
  - game code outside the facade (game/sdk_facade) includes the SDK;
  - SDK core code (sdk/core) includes SDK views or features, or engine code includes anything of ours
    above the engine.
Usage: tools/check_layers.py [repo root]; prints every finding and exits 1 when there is one.
"""
import os
import re
import sys

LAYERS = ["engine", "foundation", "localisation", "sdk", "game", "app"]
# Within the SDK: the core knows no views; views know no features.
SDK_RANKS = [("sdk/core", 0), ("sdk/ui", 1), ("sdk/features", 2), ("sdk/cashout", 2), ("sdk/social", 3),
             ("sdk/demo", 4)]
GAME_SDK_DOOR = "game/sdk_facade"
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def layer_of(folder):
    top = folder.split("/")[0]
    return LAYERS.index(top) if top in LAYERS else None


def sdk_rank(folder):
    for prefix, rank in SDK_RANKS:
        if folder == prefix or folder.startswith(prefix + "/"):
            return rank
    return None


def include_graph(root):
    """{folder: {included folder: first 'file:line' that includes it}}"""
    graph = {}
    for top in LAYERS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            folder = os.path.relpath(dirpath, root)
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, errors="ignore") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if os.path.exists(os.path.join(root, target)):
                            to = os.path.dirname(target)
                        elif os.path.exists(os.path.join(dirpath, target)):
                            to = os.path.relpath(os.path.dirname(os.path.join(dirpath, target)), root)
                        else:
                            continue
                        if to != folder:
                            graph.setdefault(folder, {}).setdefault(to, f"{os.path.relpath(path, root)}:{number}")
    return graph


def cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def findings(root):
    graph = include_graph(root)
    found = []
    for comp in cycles(graph):
        where = [f"{a} -> {b} ({graph[a][b]})" for a in comp for b in comp if b in graph.get(a, {})]
        found.append("folders include each other: " + ", ".join(comp) + "\n    " + "\n    ".join(where))
    for src, targets in sorted(graph.items()):
        for dst, at in sorted(targets.items()):
            ls, ld = layer_of(src), layer_of(dst)
            if ls is not None and ld is not None and ld > ls:
                found.append(f"{src} includes the higher layer {dst} ({at})")
            if src.startswith("game/") and dst.startswith("sdk/") and not src.startswith(GAME_SDK_DOOR):
                found.append(f"{src} reaches the SDK outside the facade: {dst} ({at})")
            rs, rd = sdk_rank(src), sdk_rank(dst)
            if rs is not None and rd is not None and rd > rs:
                found.append(f"{src} includes {dst}, which builds on it ({at})")
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    found = findings(root)
    for line in found:
        print("check_layers: " + line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
