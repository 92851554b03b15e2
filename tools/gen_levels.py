#!/usr/bin/env python3
"""Writes the level table and the board layouts of the bubble game (deterministic).

    python3 tools/gen_levels.py          # resources/Levels/levels.json, Layout_*.json, Board.json

The board holds 70 bubbles of radius 63 (canvas units) packed in ten offset rows of seven inside
a 950 x 1110 glass. Random levels use the play screen's own board (Levels/Board) and deal colours
by their proportions; fixed levels use a layout whose sprites draw a picture (heart, pyramid,
rings ...) in the bubble colours. Goals are cumulative totals, tuned with the auto-player
(`bubble-game --autoplay`).
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "Levels")

R = 63            # bubble radius
PITCH = 2 * R     # centre distance along a row
ROW = 109.1       # row height of the offset packing (sqrt(3) * R)
COLS, ROWS = 7, 10
BOARD_W, BOARD_H = 950, 1110
START_RADIUS = 61  # colliders start a little small and swell to R once settled

# Colour ids of the skins' sprites: 0 red/coral, 1 yellow/mint, 2 blue/indigo, 3 green/lime,
# 4 purple/magenta, 5 pink/sky (spare, used by fixed pictures only).
SKINS = ["skin1", "skin2"]


def cells():
    """(row, col, x, y) of every bubble, row 0 at the bottom; y up, origin at the board centre."""
    out = []
    for r in range(ROWS):
        shift = -R / 2 if r % 2 == 0 else R / 2
        for c in range(COLS):
            x = (c - (COLS - 1) / 2) * PITCH + shift
            y = -BOARD_H / 2 + R + r * ROW
            out.append((r, c, round(x, 1), round(y, 1)))
    return out


def bubble_node(i, x, y, sprite, colour):
    return {
        "name": f"Bubble{i:02d}",
        "rect": {"size": [2 * R, 2 * R], "pos": [x, y]},
        "components": [
            {"type": "Image", "sprite": sprite, "raycastTarget": True},
            {"type": "Rigidbody2D", "gravityScale": 1.6, "angularDrag": 2.0, "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": START_RADIUS, "friction": 0.2},
            {"type": "Bubble", "id": colour, "radius": [START_RADIUS, R], "delta": 0.04, "delay": 0.8},
        ],
    }


def board(name, colours, skin):
    children = []
    for i, (r, c, x, y) in enumerate(cells()):
        colour = colours(r, c, x, y)
        children.append(bubble_node(i, x, y, f"Sprites/Bubbles/{skin}/bubble_{colour}", colour))
    return {"name": name, "rect": {"anchor": "stretch", "size": [0, 0]}, "children": children}


# Pictures: colour of the bubble at (row, col, x, y). Coordinates are canvas units, y up.
def heart(r, c, x, y):
    u, v = x / 330, (y + 40) / 330
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    edge = (u * u + v * v - 1.35) ** 3 - u * u * v ** 3 <= 0
    return 0 if inside else (5 if edge else (1 if r % 2 else 3))


def pyramid(r, c, x, y):
    half = (ROWS - 1.5 - r) * PITCH / 2.6
    if abs(x) <= half:
        return [0, 0, 1, 1, 4, 4, 5, 5, 5, 5][r]
    return 2 if r > 2 else 3


def rings(r, c, x, y):
    d = math.hypot(x, y) / 118
    return [0, 1, 2, 3, 4, 2, 1][min(int(d), 6)]


def diamond(r, c, x, y):
    d = abs(x) / 1.0 + abs(y) / 1.25
    return [5, 2, 1, 0, 3, 4][min(int(d / 105), 5)]


def stripes(r, c, x, y):
    return [0, 1, 2, 3, 4][int((x + y * 0.8 + 2000) / 150) % 5]


def smile(r, c, x, y):
    d = math.hypot(x, y)
    if d > 440:
        return 2
    if math.hypot(x + 150, y - 120) < 80 or math.hypot(x - 150, y - 120) < 80:
        return 4
    if 170 < d < 300 and y < -60:
        return 0
    return 1


def star(r, c, x, y):
    a = math.atan2(y, x)
    d = math.hypot(x, y)
    lim = 200 + 170 * max(0.0, math.cos(2.5 * (a - math.pi / 2)))
    if d < lim:
        return 1
    return 2 if r >= 5 else 4


def flower(r, c, x, y):
    a = math.atan2(y, x)
    d = math.hypot(x, y)
    if d < 110:
        return 1
    if d < 230 + 120 * abs(math.cos(3 * a)):
        return 5
    return 3


def waves(r, c, x, y):
    return [2, 1, 0, 4][int((y + 555 + 90 * math.sin(x / 150) + 1000) / 160) % 4]


def checker(r, c, x, y):
    return [[0, 1], [2, 3]][(r // 2) % 2][(c // 2) % 2] if (r + c) % 7 else 4


def columns(r, c, x, y):
    return [0, 0, 1, 2, 2, 3, 4][c] if r < 8 else 1


def target(r, c, x, y):
    d = math.hypot(x, y * 0.85)
    return [0, 5, 0, 3, 3][min(int(d / 125), 4)]


PICTURES = {
    "Heart": heart, "Pyramid": pyramid, "Rings": rings, "Diamond": diamond, "Stripes": stripes,
    "Smile": smile, "Star": star, "Flower": flower, "Waves": waves, "Checker": checker,
    "Columns": columns, "Target": target,
}

# The level table: (layout or None for random, skin, background, proportions, points to earn).
# Points to earn come from bot runs (tools/level_winrates.py: each level on its own, the goal before
# banked, over many seeds): levels 1-10 ask what the greedy bot (biggest group) makes in about
# 97 % of runs, levels 11-19 ramp down to about 78 %, levels 20-30 about 72 %. Levels 1-5 are the
# pictures where tapping the smallest groups first earns clearly less than taking the big areas
# (stripes, rings, pyramid, columns, heart), so a careless player loses early while a good one
# passes; random boards, where that order matters less, start at level 6.
TABLE = [
    ("Heart", 0, 0, [], 5370),
    ("Stripes", 0, 1, [], 3140),
    ("Rings", 1, 2, [], 3320),
    ("Pyramid", 0, 3, [], 8480),
    ("Columns", 1, 4, [], 6440),
    (None, 1, 5, [24, 23, 23], 2490),
    ("Diamond", 1, 0, [], 2150),
    (None, 0, 1, [22, 22, 20], 1990),
    ("Smile", 0, 2, [], 8140),
    (None, 0, 3, [20, 18, 18], 1460),
    ("Star", 1, 4, [], 9320),
    (None, 1, 5, [18, 18, 17, 17], 1480),
    ("Waves", 0, 0, [], 3580),
    (None, 1, 1, [18, 18, 18, 10], 1330),
    ("Flower", 1, 2, [], 14470),
    (None, 1, 3, [16, 16, 16, 12], 1260),
    ("Target", 1, 4, [], 6180),
    (None, 0, 5, [16, 15, 15, 12], 1240),
    ("Checker", 0, 0, [], 1460),
    (None, 0, 1, [15, 15, 14, 13], 1330),
    ("Heart", 1, 2, [], 5690),
    (None, 1, 3, [15, 14, 14, 14], 1310),
    ("Stripes", 1, 4, [], 3590),
    (None, 0, 5, [14, 14, 14, 14], 1340),
    ("Rings", 0, 0, [], 3850),
    (None, 1, 1, [14, 14, 14, 14], 1340),
    ("Pyramid", 1, 2, [], 8810),
    (None, 0, 3, [14, 14, 14, 14], 1340),
    ("Columns", 0, 4, [], 6580),
    (None, 1, 5, [14, 14, 14, 14], 1340),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    written = []

    def write(name, doc):
        path = os.path.join(OUT, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            # The marker says the file is rewritten by this script; the loaders ignore it.
            json.dump({"generated": "tools/gen_levels.py", **doc}, f, indent=1, ensure_ascii=False)
            f.write("\n")
        written.append(name)

    # The play screen's own board: every bubble starts as colour 0 and is dealt at level start.
    write("Board", board("bubbleRoot", lambda r, c, x, y: 0, "skin1"))
    levels = []
    total = 0
    for i, (layout, skin, bg, proportions, earn) in enumerate(TABLE):
        total += earn
        entry = {"name": f"第{i + 1}关", "level": i + 1, "score": total, "bgIndex": bg, "bubbleIndex": skin,
                 "random": layout is None, "proportions": proportions}
        if layout:
            name = f"Layout_{layout}_{SKINS[skin]}"
            if name not in written:
                write(name, board(name, PICTURES[layout], SKINS[skin]))
            entry["bubbleRoot"] = f"Levels/{name}"
        levels.append(entry)
    write("levels", {"comment": "Goals are cumulative totals.", "levels": levels})
    print(f"{len(levels)} levels, {len(written) - 2} layouts, last goal {total}")


if __name__ == "__main__":
    main()
