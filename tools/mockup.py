#!/usr/bin/env python3
"""Lays the generated sprites out as a play screen and a reward screen, to judge them together.

    python3 tools/mockup.py /tmp/mockups   # writes play_<bg>.png and reward.png at half size

Only a look check: the real layouts are the game's prefabs.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import colour as C  # noqa: E402
from assetlib import font as F  # noqa: E402
from assetlib import raster as R  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources", "Sprites")
K = 0.5  # mockup scale: canvas units to pixels
W, H = int(1080 * K), int(1920 * K)
_cache = {}


def spr(name):
    if name not in _cache:
        _cache[name] = R.load(os.path.join(ROOT, name))
    return _cache[name]


def put(img, name, cx, cy, scale=1.0):
    s = spr(name)
    w, h = max(1, int(s.w * K * scale)), max(1, int(s.h * K * scale))
    img.paste(s.resized(w, h), int(cx * K - w / 2), int(cy * K - h / 2))


def put9(img, name, border, x0, y0, x1, y1):
    s = spr(name)
    piece = R.nine_slice(s, border, int((x1 - x0) * K), int((y1 - y0) * K), K)
    img.paste(piece, int(x0 * K), int(y0 * K))


def label(img, text, cx, cy, size, colour="#FFFFFF"):
    F.draw_text(img, text, cx * K, cy * K, size * K, size * K * 0.26, C.hex_rgba(colour), C.hex_rgba("#3B2A55"), size * K * 0.1)


def heap(rng, x0, x1, floor, count, r):
    """Rough settled heap: rows of touching circles with jitter."""
    pts = []
    row = 0
    while len(pts) < count:
        y = floor - r - row * r * 1.72
        off = r if row % 2 else 0
        x = x0 + r + off
        while x <= x1 - r and len(pts) < count:
            pts.append((x + rng.uniform(-4, 4), y + rng.uniform(-3, 3)))
            x += 2 * r
        row += 1
    return pts


def play(bg, skin, out):
    img = R.Image(W, H)
    img.paste(spr(f"Backgrounds/bg_{bg}.png").resized(W, H))
    # Top bar.
    put9(img, "UI/bar_panel.png", (44, 44, 44, 44), 24, 36, 1056, 196)
    for i, (icon, text) in enumerate((("Icons/coin_silver.png", "12,500"), ("Icons/coin_gold.png", "$0.85"))):
        x = 70 + i * 330
        put9(img, "UI/counter_bg.png", (40, 36, 40, 40), x, 60, x + 290, 132)
        put(img, icon, x + 30, 96, 0.75)
        label(img, text, x + 170, 97, 34)
    put(img, "Icons/pause.png", 990, 96, 0.9)
    put(img, "Icons/entrance_invite.png", 90, 270, 0.85)
    put(img, "Icons/entrance_daily_task.png", 990, 270, 0.85)
    put(img, "Icons/entrance_friends_prize.png", 990, 390, 0.85)
    label(img, "LEVEL 3", 540, 236, 40)
    label(img, "1250 / 2000", 540, 296, 30, "#FFF3B0")
    put(img, "Character/creature_happy.png", 540, 420, 1.0)
    # Board.
    x0, y0, x1, y1 = 60, 540, 1020, 1640
    put9(img, "Board/glass_back.png", (96, 96, 96, 96), x0, y0, x1, y1)
    rng = random.Random(5)
    for x, y in heap(rng, x0 + 20, x1 - 20, y1 - 20, 56, 63):
        put(img, f"Bubbles/{skin}/bubble_{rng.randrange(6)}.png", x, y)
    put9(img, "Board/glass_frame.png", (96, 96, 96, 96), x0, y0, x1, y1)
    put(img, "Board/glass_shine.png", x0 + 180, y0 + 300, 1.2)
    # Bottom bar.
    put9(img, "UI/bar_panel.png", (44, 44, 44, 44), 24, 1680, 1056, 1880)
    for i, item in enumerate(("bomb", "fresh", "same", "all")):
        x = 170 + i * 250
        put(img, "UI/item_slot.png", x, 1780)
        put(img, f"Icons/item_{item}.png", x, 1768, 0.9)
        put(img, "Icons/ad_play.png", x + 52, 1722, 0.8)
    img.save(out)


def reward(out):
    img = R.Image(W, H)
    img.paste(spr("Backgrounds/bg_3.png").resized(W, H))
    img.paste(spr("UI/dim.png").resized(W, H))
    put9(img, "UI/panel_gold.png", (68, 64, 68, 72), 120, 560, 960, 1420)
    put(img, "Particles/light_rays.png", 540, 840, 1.2)
    put(img, "Rewards/title_congrats.png", 540, 580, 0.85)
    put(img, "Particles/glow_gold.png", 540, 820, 1.6)
    put(img, "Rewards/gift_open.png", 540, 820, 1.4)
    put(img, "Icons/coin_gold.png", 370, 1070, 0.8)
    label(img, "+0.25", 560, 1072, 64)
    put9(img, "UI/button_gold.png", (68, 64, 68, 80), 250, 1180, 830, 1328)
    label(img, "CLAIM x2", 520, 1240, 44)
    put(img, "Icons/ad_play.png", 740, 1240, 1.0)
    put(img, "UI/close.png", 930, 680)
    img.save(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/mockups"
    os.makedirs(out, exist_ok=True)
    for bg, skin in ((0, "skin1"), (3, "skin2")):
        play(bg, skin, os.path.join(out, f"play_{bg}.png"))
    reward(os.path.join(out, "reward.png"))


if __name__ == "__main__":
    main()
